/*
 * Exceptions are turned into Failure values and their kind, message and cause are checked.
 * failureFor takes a CatchPattern and an exception pointer; guarded runs a callable and gives back
 * a Result with either its value or the mapped failure. The tables show that the pattern and the
 * exception together decide kind and message, while the cause follows the exception alone. The
 * remaining slots cover reading a Result through fold and comparing failures.
 */
#include "core/result/catch_pattern.h"
#include "core/result/exceptions.h"
#include "model/box/box_error.h"
#include "platform/credentials/credential_store.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

// QTest stores table values through Qt's meta-type system, so the types used as columns are
// declared to it.
Q_DECLARE_METATYPE(CatchPattern)
Q_DECLARE_METATYPE(Failure::Kind)
Q_DECLARE_METATYPE(Failure::Cause)

namespace {
// The rows name the exception by a tag instead of holding it, because catchPatterns() also needs
// the tag to know when a log entry is due.
enum class Thrown { Server, Cache, Connection, Decode, Std, Store, Credentials };

std::exception_ptr make(Thrown thrown)
{
    // The four exceptions that take this text share it, so a row shows at once whether the text
    // was passed on or replaced.
    const QString text = QStringLiteral("Error al cerrar la cuenta");
    switch (thrown) {
    case Thrown::Server: return std::make_exception_ptr(ServerException(text));
    case Thrown::Cache: return std::make_exception_ptr(CacheException(text));
    case Thrown::Connection: return std::make_exception_ptr(ConnectionException(text));
    case Thrown::Decode: return std::make_exception_ptr(DecodeException(text));
    // Technical texts, in English, that must never reach the operator.
    case Thrown::Std: return std::make_exception_ptr(std::runtime_error("basic_string::_M_create"));
    case Thrown::Store:
        return std::make_exception_ptr(
            BoxError(QStringLiteral("Cannot lock /x/appLocalData.lock: Resource temporarily unavailable (OS Error: errno = 11)")));
    case Thrown::Credentials:
        return std::make_exception_ptr(CredentialStoreError(QStringLiteral("No keyring daemon")));
    }
    // Reached just for a value outside the enum; it gives a null exception pointer.
    return {};
}
} // namespace
Q_DECLARE_METATYPE(Thrown)
Q_DECLARE_METATYPE(std::exception_ptr)

class TestResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catchPatterns_data()
    {
        QTest::addColumn<CatchPattern>("pattern");
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::addColumn<QString>("message");
        const QString msg = QStringLiteral("Error al cerrar la cuenta");
        const QString conn = kConnectionErrorText;
        const QString unexpected = kUnexpectedErrorText;
        using K = Failure::Kind;
        using P = CatchPattern;
        QTest::newRow("S server") << P::S << Thrown::Server << K::Server << msg;
        // The connection exception was built with msg, yet the failure carries the fixed
        // connection text: under S its own wording is dropped.
        QTest::newRow("S connection unmapped") << P::S << Thrown::Connection << K::Server << conn;
        QTest::newRow("S decode unmapped") << P::S << Thrown::Decode << K::Server << msg;
        QTest::newRow("SC server") << P::SC << Thrown::Server << K::Server << msg;
        QTest::newRow("SC cache") << P::SC << Thrown::Cache << K::Cache << msg;
        QTest::newRow("C cache") << P::C << Thrown::Cache << K::Cache << msg;
        // The text of a std::runtime_error is replaced by the general one, while the pattern still
        // decides the kind.
        QTest::newRow("C other local error") << P::C << Thrown::Std << K::Cache << unexpected;
        QTest::newRow("C store error") << P::C << Thrown::Store << K::Cache << kLocalDataErrorText;
        QTest::newRow("S store error unmapped") << P::S << Thrown::Store << K::Server << kLocalDataErrorText;
        // SC gives a Cache failure for a CacheException, but a credential store error falls on the
        // Server side; under AC the same error ends as Cache.
        QTest::newRow("SC credential store") << P::SC << Thrown::Credentials << K::Server << kCredentialStoreErrorText;
        QTest::newRow("AC credential store") << P::AC << Thrown::Credentials << K::Cache << kCredentialStoreErrorText;
        QTest::newRow("SN server") << P::SN << Thrown::Server << K::Server << msg;
        QTest::newRow("SN connection") << P::SN << Thrown::Connection << K::Server << conn;
        QTest::newRow("SA server") << P::SA << Thrown::Server << K::Server << msg;
        QTest::newRow("SA cache") << P::SA << Thrown::Cache << K::Cache << msg;
        // Unlike S and SN, SA keeps the connection exception's own text and files it as Cache.
        QTest::newRow("SA connection") << P::SA << Thrown::Connection << K::Cache << msg;
        QTest::newRow("SA other") << P::SA << Thrown::Std << K::Cache << unexpected;
        QTest::newRow("SA store error") << P::SA << Thrown::Store << K::Cache << kLocalDataErrorText;
        QTest::newRow("AC server") << P::AC << Thrown::Server << K::Cache << msg;
        // AE drops the message even for a server error, whose text the other patterns pass on.
        QTest::newRow("AE server") << P::AE << Thrown::Server << K::Cache << QString();
        QTest::newRow("AE other") << P::AE << Thrown::Std << K::Cache << QString();
        // AS files local errors as Server too, so the kind tells what the caller is given, not
        // where the error arose.
        QTest::newRow("AS cache") << P::AS << Thrown::Cache << K::Server << msg;
        QTest::newRow("AP server") << P::AP << Thrown::Server << K::Plain << msg;
        QTest::newRow("AP other") << P::AP << Thrown::Std << K::Plain << unexpected;
        QTest::newRow("AS store error") << P::AS << Thrown::Store << K::Server << kLocalDataErrorText;
    }

    void catchPatterns()
    {
        QFETCH(CatchPattern, pattern);
        QFETCH(Thrown, thrown);
        QFETCH(Failure::Kind, kind);
        QFETCH(QString, message);
        // A technical text goes to the log, never into the failure.
        if (thrown == Thrown::Std || thrown == Thrown::Store || thrown == Thrown::Credentials)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error técnico: ")));
        // An expected warning has to be announced before the call that logs it. QTest also fails
        // the test if an announced warning does not come, so these rows prove that the technical
        // text was logged.
        const Failure failure = failureFor(pattern, make(thrown));
        QCOMPARE(failure.kind(), kind);
        QCOMPARE(failure.message(), message);
    }

    // What a failure was is a value it carries, whatever its wording and
    // whichever pattern mapped it.
    void failuresCarryTheirCause_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<Failure::Cause>("cause");
        using C = Failure::Cause;
        // One arbitrary wording for several types, so a cause cannot have been read from the text.
        const QString reworded = QStringLiteral("Un texto cualquiera");
        QTest::newRow("a refusal") << std::make_exception_ptr(ServerException(reworded)) << C::Other;
        QTest::newRow("not found") << std::make_exception_ptr(NotFoundException(reworded)) << C::NotFound;
        QTest::newRow("closed elsewhere") << std::make_exception_ptr(ClosedElsewhereException(reworded))
                                          << C::ClosedElsewhere;
        QTest::newRow("never connected") << std::make_exception_ptr(ConnectionException(reworded))
                                         << C::NoConnection;
        // A connection never made and an answer lost on the way share one cause, while an unknown
        // outcome has its own.
        QTest::newRow("answer lost") << std::make_exception_ptr(LostAnswerException(reworded)) << C::NoConnection;
        QTest::newRow("outcome unknown") << std::make_exception_ptr(UnknownOutcomeException()) << C::UnknownOutcome;
        QTest::newRow("outcome unknown, reworded") << std::make_exception_ptr(UnknownOutcomeException(reworded))
                                                   << C::UnknownOutcome;
        QTest::newRow("the local store") << std::make_exception_ptr(CacheException(reworded)) << C::Other;
        // The reverse case: the exact connection text on a plain server refusal must not make it a
        // connection failure.
        QTest::newRow("the connection text on a refusal")
            << std::make_exception_ptr(ServerException(kConnectionErrorText)) << C::Other;
    }

    void failuresCarryTheirCause()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(Failure::Cause, cause);
        // The same exception pointer is mapped five times, so mapping must not use it up.
        for (const CatchPattern pattern : {CatchPattern::S, CatchPattern::SN, CatchPattern::SA, CatchPattern::AC,
                                           CatchPattern::AP}) {
            const Failure failure = failureFor(pattern, error);
            QCOMPARE(failure.cause(), cause);
        }
    }

    void guardedReturnsValueOrFailure()
    {
        const Result<int> ok = guarded(CatchPattern::S, [] { return 7; });
        QVERIFY(ok.isValue());
        QCOMPARE(ok.value(), 7);
        // The return type is spelled out because a body that just throws would be deduced as void,
        // and the result would not be a Result<int>.
        const Result<int> bad = guarded(CatchPattern::S, []() -> int { throw ServerException(QStringLiteral("x")); });
        QVERIFY(bad.isFailure());
        // Failures compare by kind, so this says that the failure is a server one and nothing
        // about the text "x".
        QCOMPARE(bad.failure(), Failure(ServerFailure()));
    }

    void foldSeesOnlyItsBranch()
    {
        const Result<int> value = 3;
        const Result<int> failure = CacheFailure(QStringLiteral("m"));
        // Both branches return a QString, so fold has one result type whichever side the Result
        // holds.
        auto fold = [](const Result<int>& r) {
            return r.fold([](const Failure& f) { return f.message(); },
                          [](int v) { return QString::number(v); });
        };
        QCOMPARE(fold(value), QStringLiteral("3"));
        // Folding reads through a const reference and leaves the value in place, so a second fold
        // gives the same answer.
        QCOMPARE(fold(value), fold(value));
        QCOMPARE(fold(failure), QStringLiteral("m"));
    }

    void failuresCompareByKind()
    {
        // Different texts, same kind: equal. The next two checks are the other half, where the
        // same text under another kind is not equal.
        QCOMPARE(Failure(ServerFailure(QStringLiteral("a"))), Failure(ServerFailure(QStringLiteral("b"))));
        QVERIFY(!(Failure(ServerFailure()) == Failure(CacheFailure())));
        QVERIFY(!(Failure(QStringLiteral("a")) == Failure(CacheFailure(QStringLiteral("a")))));
    }
};

// The mapping uses no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestResults)
#include "test_results.moc"
