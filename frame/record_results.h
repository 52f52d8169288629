#pragma once

// How the exports over record files hand an outcome to the host: a value, and a flag for trouble.

#include "frame/boundary.h"
#include "platform/status.h"

namespace varnix::frame {

/// What `read` found, or an empty value with `trouble` set.
template <class Read>
auto ReportValue(bool& trouble, Read read) {
  using Value = std::remove_reference_t<decltype(*read())>;
  trouble = true;
  return Guarded(Value{}, [&] {
    auto result = read();
    trouble = !result;
    return result ? std::move(*result) : Value{};
  });
}

/// Whether `work` found its record. Not finding it is no trouble.
template <class Work>
bool ReportFound(bool& trouble, Work work) {
  trouble = true;
  return Guarded(false, [&] {
    const auto outcome = work();
    trouble = !outcome && outcome.error() != platform::Error::kNotFound;
    return outcome.ok();
  });
}

/// Copies out the record that a search found. A search that got as far as opening the file zeroes
/// `record` when it found nothing, so that the host never sees another client's.
template <class Record>
platform::Status CopyOut(const platform::Result<Record>& found, Record& record) {
  using enum platform::Error;
  const platform::Error error = found.error();
  if (found || error == kNotFound || error == kLockViolation || error == kInvalidData) {
    record = found.value_or({});
  }
  return error;
}

}  // namespace varnix::frame
