/*
 * Reduces names and queries to a common form without case or accents, so that a search becomes a
 * plain substring test. An empty query matches every name.
 */
#include "features/sales/domain/catalogue/search_text.h"

namespace SearchText {

QString folded(const QString& text)
{
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Plain ASCII has no accents to strip, so the costlier decomposition is skipped.
    if (ascii)
        return text.toLower();
    QString out;
    out.reserve(text.size());
    // Decomposition splits "ñ" into "n" and a combining tilde; dropping the mark turns "Piña" into
    // "pina".
    for (const QChar part : text.normalized(QString::NormalizationForm_D)) {
        if (part.category() != QChar::Mark_NonSpacing)
            out.append(part.toCaseFolded());
    }
    return out;
}

bool matches(const QString& foldedName, const QString& foldedQuery)
{
    return foldedQuery.isEmpty() || foldedName.contains(foldedQuery);
}

QStringList foldedNames(const QList<Article>& articles)
{
    QStringList names;
    names.reserve(articles.size());
    for (const Article& article : articles)
        names.append(folded(article.name));
    return names;
}

} // namespace SearchText
