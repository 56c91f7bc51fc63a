/*
 * Turns a caught exception into a Failure by asking three things of the same exception pointer:
 * its broad kind, its text for the operator and its cause. Pattern and kind together choose the
 * class of failure; the cause is attached last and does not depend on the pattern. Each question
 * rethrows the pointer and lets the catch clauses sort it, so a derived class must be caught
 * before its base.
 */
#include "core/result/catch_pattern.h"

#include "core/result/exceptions.h"
#include "model/box/box_error.h"
#include "platform/credentials/credential_store.h"

#include <QDebug>

namespace {

enum class ErrorKind { Server, Cache, Connection, Other };

// Subclasses count as their base: a NotFoundException is Server, a LostAnswerException is
// Connection.
ErrorKind kindOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ServerException&) {
        return ErrorKind::Server;
    } catch (const CacheException&) {
        return ErrorKind::Cache;
    } catch (const ConnectionException&) {
        return ErrorKind::Connection;
    } catch (...) {
        return ErrorKind::Other;
    }
}

// What an error becomes where its pattern has no column for it: a server
// failure for what came from the server, a cache failure for local refusals.
Failure unmapped(ErrorKind kind, const QString& text)
{
    switch (kind) {
    case ErrorKind::Connection:
        // The error's own text is dropped here in favour of the fixed one. Returning the subclass
        // as a Failure loses nothing, since the kind lives in the base.
        return ServerFailure(kConnectionErrorText);
    case ErrorKind::Cache:
        return CacheFailure(text);
    case ErrorKind::Server:
    case ErrorKind::Other:
        break;
    }
    return ServerFailure(text);
}

// What the error tells the screens, whatever its text.
Failure::Cause causeOf(std::exception_ptr error)
{
    try {
        // The first three types derive from ServerException, which has no clause of its own, so a
        // plain server error ends as Other. A lost answer is caught as NoConnection through its
        // base.
        std::rethrow_exception(error);
    } catch (const UnknownOutcomeException&) {
        return Failure::Cause::UnknownOutcome;
    } catch (const ClosedElsewhereException&) {
        return Failure::Cause::ClosedElsewhere;
    } catch (const NotFoundException&) {
        return Failure::Cause::NotFound;
    } catch (const ConnectionException&) {
        return Failure::Cause::NoConnection;
    } catch (...) {
        return Failure::Cause::Other;
    }
}

Failure mapped(CatchPattern pattern, ErrorKind kind, const QString& text)
{
    switch (pattern) {
    // Leaving the switch leads to the shared tail: a server error keeps its text, the rest goes
    // through unmapped().
    case CatchPattern::S:
        break;
    case CatchPattern::SC:
        if (kind == ErrorKind::Cache)
            return CacheFailure(text);
        break;
    case CatchPattern::C:
        if (kind == ErrorKind::Cache || kind == ErrorKind::Other)
            return CacheFailure(text);
        break;
    case CatchPattern::SN:
        break;
    case CatchPattern::SA:
        // Connection errors count here too, so they become a cache failure with their own text,
        // not the fixed connection text.
        if (kind != ErrorKind::Server)
            return CacheFailure(text);
        break;
    case CatchPattern::AC:
        return CacheFailure(text);
    case CatchPattern::AE:
        // Only the message is emptied: operatorText() has run by now, so a technical error is
        // still logged.
        return CacheFailure(QString());
    case CatchPattern::AS:
        return ServerFailure(text);
    case CatchPattern::AP:
        return Failure(text);
    }
    if (kind == ErrorKind::Server)
        return ServerFailure(text);
    return unmapped(kind, text);
}

} // namespace

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PosException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
}

QString operatorText(std::exception_ptr error)
{
    QString shown;
    try {
        std::rethrow_exception(error);
    } catch (const PosException& e) {
        return e.message();
    } catch (const BoxError&) {
        shown = kLocalDataErrorText;
    } catch (const CredentialStoreError&) {
        shown = kCredentialStoreErrorText;
    } catch (...) {
        shown = kUnexpectedErrorText;
    }
    qWarning().noquote() << "Error técnico:" << errorText(error);
    return shown;
}

Failure failureFor(CatchPattern pattern, std::exception_ptr error)
{
    // For example, a NotFoundException under SC has kind Server, becomes a server failure with its
    // own message, and then gets the cause NotFound.
    return mapped(pattern, kindOf(error), operatorText(error)).because(causeOf(error));
}
