/*
 * Turns a JSON answer's article list straight into encoded records, without building model
 * objects. transcode parses the body and shares the elements out in parts; for each element append
 * calls readArticle for the scalars, then appendRecord walks the layout and asks for one member at
 * a time, nesting category, variants and modifiers. A rejected value makes its method return
 * false, which travels up until transcode returns nullopt, so half-written records never reach a
 * result. The methods are const and the parts write to separate sinks, so one transcoder serves
 * them all at once.
 */
#include "features/session/sync/data/article_transcoder.h"

#include "features/session/sync/data/dom_fields.h"
#include "features/session/sync/data/encoded_sink.h"
#include "model/box/parallel_parts.h"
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
static_assert(std::is_same_v<decltype(Variant::price), std::optional<double>>
    && std::is_same_v<decltype(Variant::cost), double> && std::is_same_v<decltype(Variant::quantity), double>);
static_assert(std::is_same_v<decltype(Modifier::categoryId), qint64>
    && std::is_same_v<decltype(ModifierOption::price), double> && std::is_same_v<decltype(Category::color), QString>);

using namespace DomFields;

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
    // Type byte and field count come first, then each field's index before its value. When a
    // member declines, the bytes written so far stay in the sink, so the caller must discard it.
    sink.byte(layout.typeByte);
    sink.byte(layout.fieldCount);
    for (const RecordLayout::Field& field : layout.fields) {
        sink.byte(field.index);
        if (!member(field.member))
            return false;
    }
    return true;
}

// The values are positions in the constructor's member lists, so both must change together: APrice
// is 5 and "price" is the sixth entry there. A shifted entry would write a value under another
// field's index.
enum ArticleMember {
    AId, AName, ADescription, AReference, ABarcode, APrice, ABasePrice, ACost, AQuantity, AColor, AHasVariant,
    AHasModifiers, ASaleFor, ACategory, AVariants, AModifiers, AHasVariablePrice, AQuantityToDispatch
};

enum CategoryMember { CId, CName, CColor };
enum VariantMember { VId, VName, VPrice, VCost, VReference, VBarCode, VQuantity, VHasVariablePrice };
enum ModifierMember { MId, MCategoryId, MName, MOptions };
enum OptionMember { OId, OName, OPrice, OCost };

// Each object's keys in the order the answers give them (by name), so
// that the guess of Keys::pick mostly holds.
enum ArticleKey {
    // Each value is also the key's position in the matching Keys list below: KId is 10, and "id"
    // is the eleventh name. The closing kArticleKeys is thereby the number of keys and sizes both
    // the list and the slots.
    KArticleModifiers, KAvailableItems, KBarCode, KBasePrice, KCategory, KColor, KCost, KDescription, KHasModifiers,
    KHasVariants, KId, KName, KPrice, KQuantity, KQuantityToDispatch, KReference, KSaleFor, kArticleKeys
};
enum CategoryKey { KCategoryColor, KCategoryId, KCategoryName };
enum ItemKey { KItemAvailable, KItemPrice, KItemRestaurantId, KItemVariant, KItemVariantId };
enum ModifierKey { KModifierCategoryId, KModifierId, KModifierName, KModifierOptions };
enum OptionKey { KOptionCost, KOptionId, KOptionName, KOptionPrice };

const Keys<kArticleKeys> kArticle{{"articleModifiers", "availableItems", "barCode", "basePrice", "category", "color",
    "cost", "description", "hasModifiers", "hasVariants", "id", "name", "price", "quantity", "quantityToDispatch",
    "reference", "saleFor"}};
const Keys<3> kCategory{{"color", "id", "name"}};
const Keys<5> kAvailableItem{{"available", "price", "restaurantId", "variant", "variantId"}};
const Keys<1> kVariant{{"name"}};
const Keys<1> kArticleModifier{{"modifier"}};
const Keys<4> kModifier{{"categoryId", "id", "name", "options"}};
const Keys<4> kOption{{"cost", "id", "name", "price"}};

} // namespace

// One element's scalar members, read before any is written: some default
// to others.
struct ArticleTranscoder::Article {
    // The slots are kept because category, variants and modifiers are read from them only when
    // their turn in the record comes.
    std::array<Slot, kArticleKeys> keys;
    qint64 id = 0;
    // These views own no text, so they may be used only while the parsed document lives.
    std::string_view name, description, reference, barcode, color, saleFor;
    std::optional<double> price, basePrice, cost;
    double quantity = 0;
    double quantityToDispatch = 0;
    bool hasVariant = false;
    bool hasModifiers = false;
};

ArticleTranscoder::ArticleTranscoder(const BoxAdapters& adapters)
{
    using M = RecordLayout::Member;
    // The layouts are worked out once here and only read afterwards. Members that hold records
    // also name their model type.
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
    // Built on the first call and shared from then on; the language makes this initialisation safe
    // across threads.
    static const ArticleTranscoder transcoder(typedRecordAdapters());
    return transcoder;
}

bool ArticleTranscoder::readArticle(simdjson::dom::element element, Article& a) const
{
    simdjson::dom::object json;
    if (!object(element, json))
        return false;
    kArticle.pick(json, a.keys);
    const auto& k = a.keys;
    // The chain stops at the first rejected value. quantity has to be read before
    // quantityToDispatch, which defaults to it: a quantity of 4 with no quantityToDispatch gives 4
    // for both.
    if (!id(k[KId], a.id) || !textOr(k[KName], {}, a.name) || !textOr(k[KDescription], {}, a.description)
        || !optionalNumber(k[KPrice], false, a.price) || !optionalNumber(k[KBasePrice], false, a.basePrice)
        || !optionalNumber(k[KCost], false, a.cost) || !textOr(k[KReference], {}, a.reference)
        || !textOr(k[KBarCode], {}, a.barcode) || !numberOr(k[KQuantity], 0, a.quantity)
        || !requiredText(k[KColor], a.color) || !boolOr(k[KHasVariants], false, a.hasVariant)
        || !boolOr(k[KHasModifiers], false, a.hasModifiers) || !textOr(k[KSaleFor], "UNIT", a.saleFor)
        || !numberOr(k[KQuantityToDispatch], a.quantity, a.quantityToDispatch))
        return false;
    // A price of 50 without a base price gives a base price of 50; with neither, both are written
    // as null.
    if (!a.basePrice)
        a.basePrice = a.price;
    return true;
}

bool ArticleTranscoder::append(EncodedSink& sink, simdjson::dom::element element, qint64 restaurantId) const
{
    Article a;
    if (!readArticle(element, a))
        return false;
    return appendRecord(sink, m_article, [&](int member) {
        switch (ArticleMember(member)) {
        case AId: sink.integer(a.id); return true;
        case AName: sink.text(a.name); return true;
        case ADescription: sink.text(a.description); return true;
        case AReference: sink.text(a.reference); return true;
        case ABarcode: sink.text(a.barcode); return true;
        case APrice: optionalReal(sink, a.price); return true;
        case ABasePrice: optionalReal(sink, a.basePrice); return true;
        case ACost: optionalReal(sink, a.cost); return true;
        case AQuantity: sink.real(a.quantity); return true;
        case AColor: sink.text(a.color); return true;
        case AHasVariant: sink.boolean(a.hasVariant); return true;
        case AHasModifiers: sink.boolean(a.hasModifiers); return true;
        case ASaleFor: sink.text(a.saleFor); return true;
        case ACategory: return appendCategory(sink, a);
        case AVariants: return appendVariants(sink, a, restaurantId);
        case AModifiers: return appendModifiers(sink, a);
        // Derived rather than read: an article without a price is one whose price varies.
        case AHasVariablePrice: sink.boolean(!a.price.has_value()); return true;
        case AQuantityToDispatch: sink.real(a.quantityToDispatch); return true;
        }
        return false;
    });
}

bool ArticleTranscoder::appendCategory(EncodedSink& sink, const Article& a) const
{
    simdjson::dom::object json;
    // The category has no default, so an article whose category is not an object declines the
    // whole answer.
    if (!object(a.keys[KCategory], json))
        return false;
    const auto k = kCategory.pick(json);
    qint64 categoryId = 0;
    std::string_view name, color;
    if (!id(k[KCategoryId], categoryId) || !requiredText(k[KCategoryName], name) || !textOr(k[KCategoryColor], {}, color))
        return false;
    return appendRecord(sink, m_category, [&](int member) {
        switch (CategoryMember(member)) {
        case CId: sink.integer(categoryId); break;
        case CName: sink.text(name); break;
        case CColor: sink.text(color); break;
        }
        return true;
    });
}

bool ArticleTranscoder::appendVariants(EncodedSink& sink, const Article& a, qint64 restaurantId) const
{
    // The count stands before the items but is known only after filtering, so its place is taken
    // now and patched at the end: five items with two kept give 2.
    const std::size_t head = sink.listHead();
    // Only the available variants of the restaurant, and none at all when
    // the article says it has none.
    const Slot& hasVariants = a.keys[KHasVariants];
    // The raw slot is tested because a.hasVariant is false for a missing key too. Only an explicit
    // false ends here; without the key the items are still read.
    if (hasVariants.is(element_type::BOOL) && !hasVariants.value.get_bool().value_unsafe())
        return true;
    std::optional<simdjson::dom::array> items;
    if (!arrayOr(a.keys[KAvailableItems], items))
        return false;
    if (!items)
        return true;
    quint32 count = 0;
    for (const simdjson::dom::element item : *items) {
        simdjson::dom::object json;
        if (!object(item, json))
            return false;
        const auto k = kAvailableItem.pick(json);
        const Slot& available = k[KItemAvailable];
        // Unsuitable items are skipped before their id, price and name are read, so bad values
        // there do not decline the answer. An item that is not an object still does.
        if (!(available.is(element_type::BOOL) && available.value.get_bool().value_unsafe())
            || !k[KItemRestaurantId].json().equalsInteger(restaurantId))
            continue;
        qint64 variantId = 0;
        std::string_view name;
        std::optional<double> price;
        if (!id(k[KItemVariantId], variantId) || !optionalNumber(k[KItemPrice], true, price))
            return false;
        // A missing or null variant leaves the name empty; one that is given must be an object
        // with a name.
        if (!k[KItemVariant].nullish()) {
            simdjson::dom::object variant;
            if (!object(k[KItemVariant], variant) || !requiredText(kVariant.pick(variant)[0], name))
                return false;
        }
        // The result needs no check, as this lambda never declines: all values were validated
        // above.
        appendRecord(sink, m_variant, [&](int member) {
            switch (VariantMember(member)) {
            case VId: sink.integer(variantId); break;
            case VName: sink.text(name); break;
            case VPrice: optionalReal(sink, price); break;
            case VHasVariablePrice: sink.boolean(!price.has_value()); break;
            // Reference, bar code, cost and quantity are not read from the item; they get fixed
            // values so that the record still has all its fields.
            case VReference: case VBarCode: sink.text({}); break;
            case VCost: case VQuantity: sink.real(0); break;
            }
            return true;
        });
        ++count;
    }
    sink.patchUint32(head, count);
    return true;
}

bool ArticleTranscoder::appendModifiers(EncodedSink& sink, const Article& a) const
{
    std::optional<simdjson::dom::array> modifiers;
    if (!arrayOr(a.keys[KArticleModifiers], modifiers))
        return false;
    const std::size_t head = sink.listHead();
    if (!modifiers)
        return true;
    quint32 count = 0;
    for (const simdjson::dom::element element : *modifiers) {
        simdjson::dom::object outer, json;
        // Each element is a wrapper whose "modifier" key holds the actual object.
        if (!object(element, outer) || !object(kArticleModifier.pick(outer)[0], json))
            return false;
        const auto k = kModifier.pick(json);
        qint64 modifierId = 0, categoryId = 0;
        std::string_view name;
        // The category id goes through integer with a negative lower bound instead of through id.
        // The options must be an array here, whereas the article's own lists may be absent.
        if (!id(k[KModifierId], modifierId) || !integer(k[KModifierCategoryId], -kMaxExactInteger, categoryId)
            || !requiredText(k[KModifierName], name) || !k[KModifierOptions].is(element_type::ARRAY))
            return false;
        const bool written = appendRecord(sink, m_modifier, [&](int member) {
            switch (ModifierMember(member)) {
            case MId: sink.integer(modifierId); return true;
            case MCategoryId: sink.integer(categoryId); return true;
            case MName: sink.text(name); return true;
            // The options are written inside the modifier's record, at the place the layout gives
            // them. Their failure comes back through appendRecord as written being false.
            case MOptions: return appendOptions(sink, k[KModifierOptions].value.get_array().value_unsafe());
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
    const std::size_t head = sink.listHead();
    quint32 count = 0;
    for (const simdjson::dom::element element : options) {
        simdjson::dom::object json;
        if (!object(element, json))
            return false;
        const auto k = kOption.pick(json);
        qint64 optionId = 0;
        std::string_view name;
        double price = 0, cost = 0;
        // Id and name are required, while price and cost fall back to 0.
        if (!id(k[KOptionId], optionId) || !requiredText(k[KOptionName], name) || !numberOr(k[KOptionPrice], 0, price)
            || !numberOr(k[KOptionCost], 0, cost))
            return false;
        appendRecord(sink, m_option, [&](int member) {
            switch (OptionMember(member)) {
            case OId: sink.integer(optionId); break;
            case OName: sink.text(name); break;
            case OPrice: sink.real(price); break;
            case OCost: sink.real(cost); break;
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
    // The elements refer to the parsed document, so data has to outlive every part that reads
    // them.
    const std::vector<simdjson::dom::element>& elements = data->elements();
    const qsizetype count = qsizetype(elements.size());
    // The list's head stores the count in 32 bits, so a larger one cannot be written.
    if (count > qsizetype(0xFFFFFFFFu))
        return std::nullopt;
    // Rounds up: 1300 elements give 3 parts, and none give 0.
    const std::size_t parts = std::size_t((count + kElementsPerPart - 1) / kElementsPerPart);
    // Each part into a buffer of its own, joined after.
    std::vector<EncodedSink> sinks(parts);
    std::atomic<bool> declined{false};
    const auto transcodePart = [&](std::size_t part) {
        // Written apart from the others' buffers, which share cache lines,
        // and moved into place once full.
        EncodedSink sink;
        // With 1300 elements, part 2 covers 1024 up to 1300, the end being excluded.
        const qsizetype begin = qsizetype(part) * kElementsPerPart;
        const qsizetype end = std::min(count, begin + kElementsPerPart);
        // The records take somewhat more room than their JSON.
        sink.reserve(std::size_t(body.size() / std::max<qsizetype>(count, 1) * (end - begin)) * 3 / 2);
        // The flag only lets the other parts stop early, so relaxed order is enough; the deciding
        // check follows once the parts are done.
        for (qsizetype i = begin; i < end && !declined.load(std::memory_order_relaxed); ++i) {
            if (!append(sink, elements[std::size_t(i)], restaurantId)) {
                declined = true;
                return;
            }
        }
        // Each part fills only its own entry of a vector that no longer grows, so no lock is
        // needed.
        sinks[part] = std::move(sink);
    };
    if (parts > 0)
        runParts(parts, parts, transcodePart);
    if (declined)
        return std::nullopt;
    EncodedSink head;
    // An empty array skips both parallel steps and yields just this head with a count of 0.
    head.patchUint32(head.listHead(), quint32(count));
    // Each part's place in the whole, then the parts copied into place on
    // the same cores: a catalogue's bytes are megabytes.
    std::vector<std::size_t> places(parts + 1, head.size());
    // A running sum: a head of 4 bytes and parts of 100 and 50 give places 4, 104 and 154, the
    // last being the total size.
    for (std::size_t part = 0; part < parts; ++part)
        places[part + 1] = places[part] + sinks[part].size();
    // The buffer can start uninitialised because the head and the parts together cover every byte
    // of it.
    QByteArray bytes(qsizetype(places[parts]), Qt::Uninitialized);
    // Taken once before the threads start, since data() on a QByteArray may detach; the parts then
    // use only the plain pointer.
    char* const out = bytes.data();
    std::memcpy(out, head.data(), head.size());
    if (parts > 0) {
        runParts(parts, parts, [&](std::size_t part) {
            // The ranges do not overlap, so the parts can copy at the same time. An empty sink is
            // skipped because memcpy must not get a null pointer, even for zero bytes.
            if (sinks[part].size() > 0)
                std::memcpy(out + places[part], sinks[part].data(), sinks[part].size());
        });
    }
    return EncodedArticles{std::move(bytes), count};
}
