// What the file and archive failures have in common: a message of one string resource per
// cause, with the file's name in it, and the way such a failure is raised.
#pragma once

#include <corvexwin/core/exception.h>

#include <corvex/errors.h>

#include <corvex/memory.h>

namespace Ryk::Detail {

/// Room for the message of a raised file or archive failure.
inline constexpr int FailureMessageLength = 1024;

/// Loads the string and puts the name, or "an unnamed file", in place of %1. The text is
/// terminated; a missing string gives an empty one.
void FormatFailureMessage(UINT stringId, const wchar_t* fileName, wchar_t* text, UINT capacity);

/// Formats the message of a failure record made in the default memory manager, ends the record
/// and raises the check. Returns only when a check handler takes it.
template <class MakeRecord>
void RaiseFailure(const Cvx::CError& error, MakeRecord makeRecord)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    wchar_t message[FailureMessageLength];
    {
        CCaught<CException> record(makeRecord());
        record->GetErrorMessage(message, FailureMessageLength);
    }
    Cvx::GenerateCheck(error, message, L"", L"");
}

} // namespace Ryk::Detail
