#pragma once

// Dates as the hosts print them, in local time. `language` is 0 for English and 1 for French. A
// time before 1970 gives the empty text. A text that the caller gave no buffer for is valid until
// the next call of the same function.

#include <cstdint>

#include "varnix/platform/api.h"

/// "05Feb26".
VARNIX_API char* DateDDMMMYY(std::int32_t time, int language);

/// "05 Feb 2026", in a buffer of at least 12 bytes, which is returned.
VARNIX_API char* DateDDMMMYYYY(std::int32_t time, char* buffer, int language);

/// Today as MM/DD/YY, and now as HH:MM:SS.
VARNIX_API char* szCurrentDateVX();
VARNIX_API char* szCurrentTimeVX();

/// The memo of a calculation audit event: "Calc:03Feb26 v39.11 " and the start of `text`.
VARNIX_API char* AuditCalcedMemo(int version, std::int32_t time, const char* text);

/// Whether `year` is a prior year (below 0), the current one (0) or a planning year (above 0) for
/// the tax module `kind` today.
VARNIX_API int GetPriorCurrentPlanning(int kind, int year);

/// Replaces each {YEAR}, {YEAR-1}, {YEAR+2} and so on, in place. The text never grows: a
/// placeholder that is shorter than its number stays.
VARNIX_API void ReplaceCurlyBracketYearVariable(char* text, int year);
