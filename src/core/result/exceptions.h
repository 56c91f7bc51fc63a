#pragma once

#include "model/errors/decode_exception.h"
#include "model/errors/pos_exception.h"

// An unsuccessful answer of the back office, with its error text.
class ServerException : public PosException {
public:
    using PosException::PosException;
};

// A refusal of a local data source.
class CacheException : public PosException {
public:
    using PosException::PosException;
};

// The server could not be reached, or did not answer in time.
class ConnectionException : public PosException {
public:
    using PosException::PosException;
};
