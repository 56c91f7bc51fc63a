#pragma once

#include <QJsonObject>
#include <QString>

// The signed-in back-office user.
struct SessionUser {
    qint64 id = -1;
    QString email;
    QString name;
    QString token; // bearer token; never kept in the local store

    // The empty session user: id -1 and empty texts.
    static SessionUser blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // The sign-in answer: "user" object and top-level "token".
    static SessionUser fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const SessionUser&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("email", self.email);
        visit("name", self.name);
        visit("token", self.token);
    }
};
