// COM and OLE started on the calling thread for a scope, as a test's first step.
#pragma once

#include "testing.h"

namespace Test {

/// COM on the calling thread, for a scope.
class ComApartment : Ryk::CNonCopyable {
public:
    ComApartment();
    ~ComApartment();
};

/// OLE on the calling thread, for a scope: the system's start and end of it alone, without the
/// library's. A test fails at once when the start fails.
class OleApartment : Ryk::CNonCopyable {
public:
    OleApartment();
    ~OleApartment();
};

/// OLE started and ended through the library, as an application does, for a scope. A test fails
/// at once when the start fails.
class ApplicationOle : Ryk::CNonCopyable {
public:
    ApplicationOle();
    ~ApplicationOle();
};

} // namespace Test
