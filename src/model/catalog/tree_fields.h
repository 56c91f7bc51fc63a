#pragma once

#include "model/catalog/article_fields.h"
#include "model/json/json_reader.h"

// The rules of ArticleFields over one QJsonObject, read by JsonReader: a
// value they refuse throws its DecodeException, naming the key.
class TreeFields {
public:
    explicit TreeFields(const JsonReader& reader) : m_reader(reader) {}

    void operator()(ArticleFields::Field field, qint64& member) const;
    void operator()(ArticleFields::Field field, QString& member) const;
    void operator()(ArticleFields::Field field, bool& member) const;
    void operator()(ArticleFields::Field field, double& member) const;
    void operator()(ArticleFields::Field field, std::optional<double>& member) const;

private:
    const JsonReader& m_reader;
};
