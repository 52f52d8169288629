#pragma once

/// Marks what a shared library of the suite exports.
#define VARNIX_API __attribute__((visibility("default")))

/// The calling convention of the two initialisers. There is only one on this platform.
#define VARNIX_CALL
