/*
 * Answers article searches from JSON text kept per article. Each search first compares the
 * versions of three tables with those of the last build, rebuilds the views if they differ, then
 * joins the texts whose names match.
 */
#include "routes/article_views.h"

#include "back_office_data.h"
#include "routes/views.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kArticles = QStringLiteral("articles");
const QString kCategories = QStringLiteral("categories");
const QString kModifiers = QStringLiteral("modifiers");

} // namespace

std::array<quint64, 3> ArticleViews::currentVersions() const
{
    return {m_data.version(kArticles), m_data.version(kCategories), m_data.version(kModifiers)};
}

void ArticleViews::refresh()
{
    const auto versions = currentVersions();
    // The flag forces the first build: m_versions starts as zeros, which alone could pass for a
    // match.
    if (m_built && versions == m_versions)
        return;
    m_views.clear();
    const QJsonArray rows = m_data.rows(kArticles);
    m_views.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        const QJsonObject article = row.toObject();
        m_views.append(View{article.value(QStringLiteral("name")).toString(),
                            QJsonDocument(views::article(m_data, article)).toJson(QJsonDocument::Compact)});
    }
    m_versions = versions;
    m_built = true;
}

QByteArray ArticleViews::searchBody(const QString& search)
{
    refresh();
    qsizetype size = 0;
    for (const View& view : m_views)
        size += view.json.size() + 1;
    QByteArray body;
    // An upper bound, as size counts each view and a comma whether or not it matches; the
    // wrapper's 11 characters fit in the 16.
    body.reserve(size + 16);
    body.append("{\"data\":[");
    bool first = true;
    for (const View& view : m_views) {
        // An empty search is contained in any name, so it returns the whole catalogue.
        if (!view.name.contains(search, Qt::CaseInsensitive))
            continue;
        if (!first)
            body.append(',');
        body.append(view.json);
        first = false;
    }
    body.append("]}");
    return body;
}
