#pragma once

#include <QtGlobal>

#include <optional>

// The keys of an article in the back office's article search, and how each
// is read: the one table for both readers of articles, the one over
// QJsonObject (Article::fromJson and the entities it nests) and the
// transcoder that writes the stored records straight from simdjson's DOM.
// Each reader gives every rule the same meaning; where the reader over
// QJsonObject throws, the transcoder declines. A member read by a rule that
// has a fallback keeps the value it held before the read when its key is
// absent or null.
namespace ArticleFields {

enum class Rule {
    Id, // an integral number of at least 1
    Integer, // an integral number within ±2^53
    Text, // a text
    TextOr, // a text; the field's fallback text when absent or null
    BoolOr, // a boolean, else the member's value
    NumberOr, // a number or a text holding a decimal one, else the member's value
    OptionalNumber, // the same, else none
    OptionalAmount, // a text holding a decimal number, else none
};

struct Field {
    const char* key;
    Rule rule;
    const char* fallback = ""; // for TextOr
};

// Keys read as nested objects and lists, and the keys an available item is
// chosen by; their readers follow the rules of the tables below.
inline constexpr const char* kHasVariants = "hasVariants"; // explicitly false: no variants at all
inline constexpr const char* kCategory = "category";
inline constexpr const char* kAvailableItems = "availableItems";
inline constexpr const char* kArticleModifiers = "articleModifiers";
inline constexpr const char* kModifier = "modifier"; // the one key of an articleModifiers element
inline constexpr const char* kOptions = "options";
inline constexpr const char* kAvailable = "available"; // an item is taken when exactly true
inline constexpr const char* kRestaurantId = "restaurantId"; // ...and a number equal to the restaurant's id
inline constexpr const char* kVariant = "variant"; // an object holding the variant's name, or none

// An article's own members, texts as Text.
template <class Text>
struct ArticleScalars {
    qint64 id = 0;
    Text name, description, reference, barcode, color, saleFor;
    std::optional<double> price, basePrice, cost;
    double quantity = 0;
    double quantityToDispatch = 0;
    bool hasVariants = false;
    bool hasModifiers = false;
};

// Reads each member with read(field, member), in the order errors are
// reported; `nested` reads the category, variants and modifiers where they
// come in that order.
template <class Text, class Read, class Nested>
void readArticle(ArticleScalars<Text>& a, Read&& read, Nested&& nested)
{
    read(Field{"id", Rule::Id}, a.id);
    read(Field{"name", Rule::TextOr}, a.name);
    read(Field{"description", Rule::TextOr}, a.description);
    read(Field{"price", Rule::OptionalNumber}, a.price);
    read(Field{"basePrice", Rule::OptionalNumber}, a.basePrice);
    read(Field{"cost", Rule::OptionalNumber}, a.cost);
    read(Field{"reference", Rule::TextOr}, a.reference);
    read(Field{"barCode", Rule::TextOr}, a.barcode);
    read(Field{"quantity", Rule::NumberOr}, a.quantity);
    read(Field{"color", Rule::Text}, a.color);
    read(Field{kHasVariants, Rule::BoolOr}, a.hasVariants);
    read(Field{"hasModifiers", Rule::BoolOr}, a.hasModifiers);
    read(Field{"saleFor", Rule::TextOr, "UNIT"}, a.saleFor);
    nested();
    a.quantityToDispatch = a.quantity;
    read(Field{"quantityToDispatch", Rule::NumberOr}, a.quantityToDispatch);
    if (!a.basePrice)
        a.basePrice = a.price;
}

template <class Text>
struct CategoryScalars {
    qint64 id = 0;
    Text name, color;
};

template <class Text, class Read>
void readCategory(CategoryScalars<Text>& c, Read&& read)
{
    read(Field{"id", Rule::Id}, c.id);
    read(Field{"name", Rule::Text}, c.name);
    read(Field{"color", Rule::TextOr}, c.color);
}

// One element of availableItems that is taken; `variant` reads the name of
// its variant by kVariantName from the object under kVariant, when there is
// one.
struct ItemScalars {
    qint64 variantId = 0;
    std::optional<double> price;
};

inline constexpr Field kVariantName{"name", Rule::Text};

template <class Read, class Variant>
void readItem(ItemScalars& i, Read&& read, Variant&& variant)
{
    read(Field{"variantId", Rule::Id}, i.variantId);
    variant();
    read(Field{"price", Rule::OptionalAmount}, i.price);
}

// A modifier's own members; its options, a list that must be there, follow.
template <class Text>
struct ModifierScalars {
    qint64 id = 0;
    qint64 categoryId = 0;
    Text name;
};

template <class Text, class Read>
void readModifier(ModifierScalars<Text>& m, Read&& read)
{
    read(Field{"id", Rule::Id}, m.id);
    read(Field{"categoryId", Rule::Integer}, m.categoryId);
    read(Field{"name", Rule::Text}, m.name);
}

template <class Text>
struct OptionScalars {
    qint64 id = 0;
    Text name;
    double price = 0;
    double cost = 0;
};

template <class Text, class Read>
void readOption(OptionScalars<Text>& o, Read&& read)
{
    read(Field{"id", Rule::Id}, o.id);
    read(Field{"name", Rule::Text}, o.name);
    read(Field{"price", Rule::NumberOr}, o.price);
    read(Field{"cost", Rule::NumberOr}, o.cost);
}

} // namespace ArticleFields
