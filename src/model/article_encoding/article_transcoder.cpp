/*
 * Turns the "data" array of a JSON body of articles straight into encoded record bytes, without
 * building the model objects in between. transcode parses the body, cuts the elements into parts
 * that run in parallel, and joins their buffers behind one list head. Within a part, append writes
 * an article field by field in the order of its RecordLayout and goes down into category,
 * variants, modifiers and options. An element that cannot be read as expected makes its writer
 * return false, and that declines the whole body, so the caller gets either complete bytes or
 * nullopt.
 */
#include "model/article_encoding/article_transcoder.h"

#include "model/article_encoding/dom_fields.h"
#include "model/article_encoding/encoded_sink.h"
#include "model/box/parallel_parts.h"
#include "model/catalog/article_fields.h"
#include "model/json/simd_json_root_array.h"
#include "model/records/typed_records.h"

#include <array>
#include <atomic>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

// What each member is written as follows from its C++ type.
static_assert(std::is_same_v<decltype(::Article::id), qint64> && std::is_same_v<decltype(::Article::name), QString>
    && std::is_same_v<decltype(::Article::price), std::optional<double>>
    && std::is_same_v<decltype(::Article::basePrice), std::optional<double>>
    && std::is_same_v<decltype(::Article::cost), std::optional<double>>
    && std::is_same_v<decltype(::Article::quantity), double> && std::is_same_v<decltype(::Article::hasVariant), bool>
    && std::is_same_v<decltype(::Article::quantityToDispatch), double>
    && std::is_same_v<decltype(::Article::hasVariablePrice), bool>);
// A variant's cost and quantity are plain doubles here, which is why appendVariants writes them as
// 0 and not as null.
static_assert(std::is_same_v<decltype(Variant::price), std::optional<double>>
    && std::is_same_v<decltype(Variant::cost), double> && std::is_same_v<decltype(Variant::quantity), double>);
static_assert(std::is_same_v<decltype(Modifier::categoryId), qint64>
    && std::is_same_v<decltype(ModifierOption::price), double> && std::is_same_v<decltype(Category::color), QString>);

namespace Dom = DomFields;
using Dom::Slot;
using simdjson::dom::element_type;

void optionalReal(EncodedSink& sink, const std::optional<double>& value)
{
    if (value)
        sink.real(*value);
    else
        sink.null();
}

// A record by its layout: `member` writes the value of the member at a
// place of the layout's list, or declines.
template <class WriteMember>
bool appendRecord(EncodedSink& sink, const RecordLayout& layout, WriteMember member)
{
    // The bytes are the type, the field count, then an index and a value for each field. When a
    // member declines, what was written so far stays in the sink, so a false result means that the
    // sink must be given up.
    sink.byte(layout.typeByte);
    sink.byte(layout.fieldCount);
    for (const RecordLayout::Field& field : layout.fields) {
        sink.byte(field.index);
        if (!member(field.member))
            return false;
    }
    return true;
}

// The numbers are places in the member lists given in the constructor: APrice is 5 and "price" is
// the sixth entry there. Adding or moving a member on one side only would write values under the
// wrong fields.
enum ArticleMember {
    AId, AName, ADescription, AReference, ABarcode, APrice, ABasePrice, ACost, AQuantity, AColor, AHasVariant,
    AHasModifiers, ASaleFor, ACategory, AVariants, AModifiers, AHasVariablePrice, AQuantityToDispatch
};

enum CategoryMember { CId, CName, CColor };
enum VariantMember { VId, VName, VPrice, VCost, VReference, VBarCode, VQuantity, VHasVariablePrice };
enum ModifierMember { MId, MCategoryId, MName, MOptions };
enum OptionMember { OId, OName, OPrice, OCost };

using DomText = std::string_view;

// The keys of each object, from the tables of ArticleFields and then the
// nested ones each reader looks at.
const Dom::Keys kArticleKeys = Dom::Keys::of(
    [](auto collect) {
        // The reader runs on a throwaway record with a collector in place of a JSON source, so the
        // table takes its keys from the same code that reads them later. A scalar key added to the
        // reader needs no second entry here.
        ArticleFields::ArticleScalars<DomText> a;
        ArticleFields::readArticle(a, collect, [] {});
    },
    {ArticleFields::kCategory, ArticleFields::kAvailableItems, ArticleFields::kArticleModifiers});
const Dom::Keys kCategoryKeys = Dom::Keys::of([](auto collect) {
    ArticleFields::CategoryScalars<DomText> c;
    ArticleFields::readCategory(c, collect);
});
const Dom::Keys kItemKeys = Dom::Keys::of(
    [](auto collect) {
        ArticleFields::ItemScalars i;
        // The empty callback stands where appendVariants reads the nested variant; its key is
        // therefore listed by hand below.
        ArticleFields::readItem(i, collect, [] {});
    },
    {ArticleFields::kAvailable, ArticleFields::kRestaurantId, ArticleFields::kVariant});
const Dom::Keys kVariantKeys = Dom::Keys::of([](auto collect) {
    DomText name;
    collect(ArticleFields::kVariantName, name);
});
// The only key of this table, so its slot is number 0, which appendModifiers relies on. A key put
// before it would shift that.
const Dom::Keys kArticleModifierKeys = Dom::Keys::of([](auto) {}, {ArticleFields::kModifier});
const Dom::Keys kModifierKeys = Dom::Keys::of(
    [](auto collect) {
        ArticleFields::ModifierScalars<DomText> m;
        ArticleFields::readModifier(m, collect);
    },
    {ArticleFields::kOptions});
const Dom::Keys kOptionKeys = Dom::Keys::of([](auto collect) {
    ArticleFields::OptionScalars<DomText> o;
    ArticleFields::readOption(o, collect);
});

} // namespace

// One element's scalar members, read before any is written: some default
// to others.
struct ArticleTranscoder::Article {
    Dom::Keys::Slots slots;
    // The texts are string views and own nothing, so they hold only as long as the parsed document
    // does.
    ArticleFields::ArticleScalars<DomText> scalars;

    const Slot& slot(const char* key) const { return slots[kArticleKeys.at(key)]; }
};

ArticleTranscoder::ArticleTranscoder(const BoxAdapters& adapters)
{
    using M = RecordLayout::Member;
    // Members that hold other records also name the record type found inside them; the plain ones
    // need only their name.
    m_article = RecordLayout::of<ArticleModel>(adapters,
        {M{"id"}, M{"name"}, M{"description"}, M{"reference"}, M{"barcode"}, M{"price"}, M{"basePrice"}, M{"cost"},
            M{"quantity"}, M{"color"}, M{"hasVariant"}, M{"hasModifiers"}, M{"saleFor"},
            M{"category", typeid(CategoryRefModel)}, M{"variants", typeid(VariantModel)},
            M{"articleModifiers", typeid(ModifierModel)}, M{"hasVariablePrice"}, M{"quantityToDispatch"}});
    m_category = RecordLayout::of<CategoryRefModel>(adapters, {M{"id"}, M{"name"}, M{"color"}});
    // In the order of the members' enumerations above.
    m_variant = RecordLayout::of<VariantModel>(adapters, {M{"id"}, M{"name"}, M{"price"}, M{"cost"}, M{"reference"},
        M{"barCode"}, M{"quantity"}, M{"hasVariablePrice"}});
    m_modifier = RecordLayout::of<ModifierModel>(adapters,
        {M{"id"}, M{"categoryId"}, M{"name"}, M{"options", typeid(ModifierOptionModel)}});
    m_option = RecordLayout::of<ModifierOptionModel>(adapters, {M{"id"}, M{"name"}, M{"price"}, M{"cost"}});
}

const ArticleTranscoder& ArticleTranscoder::typedRecords()
{
    // Built on first use and then shared. Initialising a local static is thread-safe, and the
    // object is const afterwards, so parallel parts can use it together.
    static const ArticleTranscoder transcoder(typedRecordAdapters());
    return transcoder;
}

bool ArticleTranscoder::readArticle(simdjson::dom::element element, Article& a) const
{
    simdjson::dom::object json;
    if (!Dom::object(element, json))
        return false;
    // The slots stay in the Article beside the scalars, because category, variants and modifiers
    // are read from them later without searching the object again.
    kArticleKeys.pick(json, a.slots);
    Dom::TableRead read(a.slots.data());
    ArticleFields::readArticle(a.scalars, read, [] {});
    return read.ok();
}

bool ArticleTranscoder::append(EncodedSink& sink, simdjson::dom::element element, qint64 restaurantId) const
{
    // Everything scalar is read before the first byte goes out, so an unreadable article declines
    // here with the sink untouched. The nested records are checked only while they are written.
    Article a;
    if (!readArticle(element, a))
        return false;
    const ArticleFields::ArticleScalars<DomText>& s = a.scalars;
    return appendRecord(sink, m_article, [&](int member) {
        switch (ArticleMember(member)) {
        case AId: sink.integer(s.id); return true;
        case AName: sink.text(s.name); return true;
        case ADescription: sink.text(s.description); return true;
        case AReference: sink.text(s.reference); return true;
        case ABarcode: sink.text(s.barcode); return true;
        case APrice: optionalReal(sink, s.price); return true;
        case ABasePrice: optionalReal(sink, s.basePrice); return true;
        case ACost: optionalReal(sink, s.cost); return true;
        case AQuantity: sink.real(s.quantity); return true;
        case AColor: sink.text(s.color); return true;
        case AHasVariant: sink.boolean(s.hasVariants); return true;
        case AHasModifiers: sink.boolean(s.hasModifiers); return true;
        case ASaleFor: sink.text(s.saleFor); return true;
        case ACategory: return appendCategory(sink, a);
        case AVariants: return appendVariants(sink, a, restaurantId);
        case AModifiers: return appendModifiers(sink, a);
        // Derived, not read: an article without a price, whose price field is written as null, is
        // marked as having a variable one.
        case AHasVariablePrice: sink.boolean(!s.price.has_value()); return true;
        case AQuantityToDispatch: sink.real(s.quantityToDispatch); return true;
        }
        return false;
    });
}

bool ArticleTranscoder::appendCategory(EncodedSink& sink, const Article& a) const
{
    simdjson::dom::object json;
    // Unlike the lists below, a category has no empty form: one that is not an object declines the
    // article.
    if (!Dom::object(a.slot(ArticleFields::kCategory), json))
        return false;
    Dom::Keys::Slots slots;
    kCategoryKeys.pick(json, slots);
    Dom::TableRead read(slots.data());
    ArticleFields::CategoryScalars<DomText> c;
    ArticleFields::readCategory(c, read);
    if (!read.ok())
        return false;
    return appendRecord(sink, m_category, [&](int member) {
        switch (CategoryMember(member)) {
        case CId: sink.integer(c.id); break;
        case CName: sink.text(c.name); break;
        case CColor: sink.text(c.color); break;
        }
        return true;
    });
}

bool ArticleTranscoder::appendVariants(EncodedSink& sink, const Article& a, qint64 restaurantId) const
{
    // The head goes out before the early returns, so an article without variants still gets a
    // well-formed empty list. Its position is kept because the count is known only at the end.
    const std::size_t head = sink.listHead();
    const Slot& hasVariants = a.slot(ArticleFields::kHasVariants);
    // Only an explicit false skips the items. A missing value, or one that is no boolean, still
    // lets the list be looked at.
    if (hasVariants.is(element_type::BOOL) && !hasVariants.value.get_bool().value_unsafe())
        return true;
    std::optional<simdjson::dom::array> items;
    if (!Dom::arrayOr(a.slot(ArticleFields::kAvailableItems), items))
        return false;
    // arrayOr can succeed without giving an array, which leaves the list empty and does not
    // decline.
    if (!items)
        return true;
    const std::size_t available = kItemKeys.at(ArticleFields::kAvailable);
    const std::size_t restaurant = kItemKeys.at(ArticleFields::kRestaurantId);
    const std::size_t variantAt = kItemKeys.at(ArticleFields::kVariant);
    quint32 count = 0;
    for (const simdjson::dom::element item : *items) {
        simdjson::dom::object json;
        if (!Dom::object(item, json))
            return false;
        Dom::Keys::Slots slots;
        kItemKeys.pick(json, slots);
        // Items that are not available, or belong to another restaurant, are passed over before
        // their members are read, so a bad member in them declines nothing. Of three items with
        // one unavailable and one from elsewhere, a single record is written and the count is 1.
        if (!(slots[available].is(element_type::BOOL) && slots[available].value.get_bool().value_unsafe())
            || !slots[restaurant].json().equalsInteger(restaurantId))
            continue;
        Dom::TableRead read(slots.data());
        ArticleFields::ItemScalars i;
        DomText name;
        // The callback below returns nothing, so it reports a failure through this flag. It starts
        // as true because an item without a variant is accepted and keeps an empty name.
        bool named = true;
        ArticleFields::readItem(i, read, [&] {
            const Slot& variant = slots[variantAt];
            if (variant.nullish())
                return;
            simdjson::dom::object inner;
            Dom::Keys::Slots nameSlot;
            named = Dom::object(variant, inner);
            if (named) {
                kVariantKeys.pick(inner, nameSlot);
                Dom::TableRead readName(nameSlot.data());
                readName(ArticleFields::kVariantName, name);
                named = readName.ok();
            }
        });
        if (!read.ok() || !named)
            return false;
        // The result can be ignored: the lambda returns true for any member, as a variant holds no
        // nested records.
        appendRecord(sink, m_variant, [&](int member) {
            switch (VariantMember(member)) {
            case VId: sink.integer(i.variantId); break;
            case VName: sink.text(name); break;
            case VPrice: optionalReal(sink, i.price); break;
            case VHasVariablePrice: sink.boolean(!i.price.has_value()); break;
            // These members, like the cost and quantity below, are not taken from the item, but
            // the layout expects a value for them, so fixed ones are written.
            case VReference: case VBarCode: sink.text({}); break;
            case VCost: case VQuantity: sink.real(0); break;
            }
            return true;
        });
        ++count;
    }
    // Counts the records written, not the items met, since a reader of the bytes takes exactly
    // this many.
    sink.patchUint32(head, count);
    return true;
}

bool ArticleTranscoder::appendModifiers(EncodedSink& sink, const Article& a) const
{
    std::optional<simdjson::dom::array> modifiers;
    if (!Dom::arrayOr(a.slot(ArticleFields::kArticleModifiers), modifiers))
        return false;
    const std::size_t head = sink.listHead();
    if (!modifiers)
        return true;
    const std::size_t optionsAt = kModifierKeys.at(ArticleFields::kOptions);
    quint32 count = 0;
    for (const simdjson::dom::element element : *modifiers) {
        simdjson::dom::object outer, json;
        Dom::Keys::Slots outerSlots;
        if (!Dom::object(element, outer))
            return false;
        kArticleModifierKeys.pick(outer, outerSlots);
        if (!Dom::object(outerSlots[0], json))
            return false;
        Dom::Keys::Slots slots;
        kModifierKeys.pick(json, slots);
        Dom::TableRead read(slots.data());
        ArticleFields::ModifierScalars<DomText> m;
        ArticleFields::readModifier(m, read);
        // Options are required, so a modifier without an array of them declines. The check also
        // has to come before value_unsafe in the member writer, which does not test the type
        // itself.
        if (!read.ok() || !slots[optionsAt].is(element_type::ARRAY))
            return false;
        // Unlike for variants and options, the result matters here, because appendOptions can
        // decline halfway through the record.
        const bool written = appendRecord(sink, m_modifier, [&](int member) {
            switch (ModifierMember(member)) {
            case MId: sink.integer(m.id); return true;
            case MCategoryId: sink.integer(m.categoryId); return true;
            case MName: sink.text(m.name); return true;
            case MOptions: return appendOptions(sink, slots[optionsAt].value.get_array().value_unsafe());
            }
            return false;
        });
        if (!written)
            return false;
        ++count;
    }
    sink.patchUint32(head, count);
    return true;
}

bool ArticleTranscoder::appendOptions(EncodedSink& sink, const simdjson::dom::array& options) const
{
    // This list lies inside a modifier's record, which lies inside the modifiers' list. Each level
    // keeps its own head position, so the counts are patched independently of each other.
    const std::size_t head = sink.listHead();
    quint32 count = 0;
    for (const simdjson::dom::element element : options) {
        simdjson::dom::object json;
        if (!Dom::object(element, json))
            return false;
        Dom::Keys::Slots slots;
        kOptionKeys.pick(json, slots);
        Dom::TableRead read(slots.data());
        ArticleFields::OptionScalars<DomText> o;
        ArticleFields::readOption(o, read);
        if (!read.ok())
            return false;
        appendRecord(sink, m_option, [&](int member) {
            switch (OptionMember(member)) {
            case OId: sink.integer(o.id); break;
            case OName: sink.text(o.name); break;
            case OPrice: sink.real(o.price); break;
            case OCost: sink.real(o.cost); break;
            }
            return true;
        });
        ++count;
    }
    sink.patchUint32(head, count);
    return true;
}

std::optional<EncodedArticles> ArticleTranscoder::transcode(const QByteArray& body, qint64 restaurantId) const
{
    constexpr qsizetype kElementsPerPart = 512;
    // "data" of the root object, the last one when given twice, as the
    // readers look keys up.
    const auto data = SimdJsonRootArray::parse(body, "data");
    if (!data)
        return std::nullopt;
    const std::vector<simdjson::dom::element>& elements = data->elements();
    const qsizetype count = qsizetype(elements.size());
    // The list head holds the count in 32 bits, so a longer list could not be written truthfully.
    if (count > qsizetype(0xFFFFFFFFu))
        return std::nullopt;
    // Rounds up: 1300 elements give (1300 + 511) / 512 = 3 parts, of 512, 512 and 276 elements. No
    // elements give no parts.
    const std::size_t parts = std::size_t((count + kElementsPerPart - 1) / kElementsPerPart);
    // Each part into a buffer of its own, joined after.
    std::vector<EncodedSink> sinks(parts);
    // Shared by the parts so that one failure stops the others early. The relaxed load in the loop
    // is enough, as seeing the flag late only costs some extra work.
    std::atomic<bool> declined{false};
    const auto transcodePart = [&](std::size_t part) {
        // Written apart from the others' buffers, which share cache lines,
        // and moved into place once full.
        EncodedSink sink;
        const qsizetype begin = qsizetype(part) * kElementsPerPart;
        const qsizetype end = std::min(count, begin + kElementsPerPart);
        // The records take somewhat more room than their JSON.
        sink.reserve(std::size_t(body.size() / std::max<qsizetype>(count, 1) * (end - begin)) * 3 / 2);
        for (qsizetype i = begin; i < end && !declined.load(std::memory_order_relaxed); ++i) {
            if (!append(sink, elements[std::size_t(i)], restaurantId)) {
                declined = true;
                return;
            }
        }
        // Reached only by a part that wrote its whole range. Since parts write to different places
        // of the vector, no lock is needed.
        sinks[part] = std::move(sink);
    };
    if (parts > 0)
        runParts(parts, parts, transcodePart);
    // Read after runParts has returned, which must not happen before the parts have ended, as they
    // use this function's locals by reference.
    if (declined)
        return std::nullopt;
    EncodedSink head;
    head.patchUint32(head.listHead(), quint32(count));
    // Each part's place in the whole, then the parts copied into place on
    // the same cores: a catalogue's bytes are megabytes.
    std::vector<std::size_t> places(parts + 1, head.size());
    // A running sum: if the head took 5 bytes and the parts 100, 80 and 60, the places would be 5,
    // 105, 185 and 245, the last being the total size.
    for (std::size_t part = 0; part < parts; ++part)
        places[part + 1] = places[part] + sinks[part].size();
    // Left uninitialised because the head and the parts together cover the array without a gap.
    QByteArray bytes(qsizetype(places[parts]), Qt::Uninitialized);
    // Taken once before the copies start, since a non-const data() may detach the array and should
    // not be called from several threads.
    char* const out = bytes.data();
    std::memcpy(out, head.data(), head.size());
    if (parts > 0) {
        runParts(parts, parts, [&](std::size_t part) {
            // The target ranges do not overlap, so the parts can be copied in any order.
            if (sinks[part].size() > 0)
                std::memcpy(out + places[part], sinks[part].data(), sinks[part].size());
        });
    }
    // An empty "data" array ends here too, as a list head with count 0, which is a valid result
    // and differs from the nullopt of a declined body.
    return EncodedArticles{std::move(bytes), count};
}
