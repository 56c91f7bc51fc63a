#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class BackOfficeData;

// The articles as the article search shows them (category and modifier
// groups written out whole), each kept as its compact JSON text until the
// articles, categories or modifiers change. A catalogue of tens of
// thousands of articles is then answered by joining the kept texts instead
// of building and writing a JSON document of them every time.
class ArticleViews {
public:
    explicit ArticleViews(const BackOfficeData& data) : m_data(data) {}

    // Builds the views again when the tables they read have changed.
    void refresh();

    // The answer body {"data": [...]} with every article whose name holds
    // the text, in any case.
    QByteArray searchBody(const QString& search);

private:
    struct View {
        QString name;
        QByteArray json;
    };

    std::array<quint64, 3> currentVersions() const;

    const BackOfficeData& m_data;
    std::array<quint64, 3> m_versions{};
    bool m_built = false;
    QList<View> m_views;
};
