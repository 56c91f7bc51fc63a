#pragma once

#include "model/errors/pos_exception.h"

// A body or a stored value that does not have the expected shape. The
// message names the offending key.
class DecodeException : public PosException {
public:
    using PosException::PosException;
};
