#pragma once
// A record property: a protected field `_Name` (value-initialised: 0, empty text, empty list)
// with a virtual getter returning a copy and a virtual setter taking the value.

#include <utility>

#define JOR_PROPERTY(Type, Name)                       \
protected:                                             \
    Type _##Name{};                                    \
                                                       \
public:                                                \
    virtual Type get##Name() const { return _##Name; } \
    virtual void set##Name(Type value) { _##Name = std::move(value); }
