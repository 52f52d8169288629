/*
 * Walks a client's cached yearly records to find e-signature envelopes that are still outstanding,
 * and tests for them, revokes them, or revokes them before a signing officer is unlinked. One
 * walk, ForEachOutstanding, does the searching, and the callback it is given decides whether it
 * goes on. The user is asked at most once, and only when there is something to revoke. An Outcome
 * carries the user's answer and the failures apart from each other, and Report splits it into the
 * return value and the failed flag.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/text.h"
#include "portal/cache/years.h"
#include "varnix/portal_cache.h"
#include "varnix/portal_clients.h"
#include "varnix/portal_esignatures.h"

namespace varnix::portal {
namespace {

using platform::Answer;

struct Question {
  frame::Bilingual caption, text;
};

constexpr Question kRevokeAll = {
    {"Outstanding e-signature requests", "Requêtes de signature électronique « En attente »"_ansi},
    {"The client has outstanding e-signature requests. These will be revoked for all tax "
     "years.\n\nDo you wish to continue?",
     "Le client a des requêtes de signature électronique « En attente ». Celles-ci seront "
     "révoquées pour toutes les années d'imposition.\n\n"
     "Désirez-vous poursuivre?"_ansi}};

constexpr Question kUnlinkOfficer = {
    {"Remove (unlink) signing officer", "Supprimer un signataire autorisé (briser le lien)"_ansi},
    {"The signing officer has outstanding e-signature requests. Unlinking the signing officer will "
     "revoke those e-signature requests for all tax years.\n\nDo you wish to continue?",
     "Le signataire autorisé a des requêtes de signature électronique « En attente ». Si vous "
     "brisez le lien du signataire autorisé, ces requêtes de signature électronique seront "
     "révoquées pour toutes les années d'imposition.\n\n"
     "Désirez-vous poursuivre?"_ansi}};

// A module's yearly records. The host numbers its slot types otherwise than the slots lie, and they
// are walked in the order of the types.
template <class Record>
struct YearlyRecords {
  // Returns whether the year has a record, and sets failed when the year could not be read, so a
  // year without requests is not an error.
  bool (*read)(Record&, std::int32_t clientNumber, std::int16_t year, bool& failed);
  std::array<int, 6> slotsByType;
};

// The position in the array is the type and the number there is the slot. In kT1 type 1 lies in
// slot 2, and in kT2 type 3 lies in slot 5.
constexpr YearlyRecords<OrbelYearlyDataT1> kT1 = {GetOrbelYearlyDataT1, {0, 2, 4, 1, 3, 5}};
constexpr YearlyRecords<OrbelYearlyDataT2> kT2 = {GetOrbelYearlyDataT2, {0, 1, 2, 5, 3, 4}};

// A status missing from this list counts as closed: its envelope is neither asked about nor
// revoked. A new status in which a request still waits has to be added here.
bool IsEsignOutstanding(std::int32_t status) {
  using enum EsignStatus;
  constexpr EsignStatus kOutstanding[] = {kUploading, kPending,   kViewed,     kAgreed,
                                          kReviewed,  kRetrieved, kHostPending};
  return std::ranges::count(kOutstanding, static_cast<EsignStatus>(status)) != 0;
}

// Hands each outstanding envelope to `visit` for as long as that answers true. False when a year
// could not be read; the walk goes on without it.
template <class Record, class Visit>
bool ForEachOutstanding(const YearlyRecords<Record>& records, std::int32_t clientNumber,
                        Visit visit) {
  bool allRead = true;
  const YearRange years = EsignatureYears();
  // Newest year first, both ends included: a range of 2022 to 2024 reads 2024, 2023 and 2022.
  for (int year = years.newest; year >= years.oldest; --year) {
    // A new record for each year, so no slot is carried over from the year before.
    Record record{};
    bool failed = false;
    const bool found = records.read(record, clientNumber, static_cast<std::int16_t>(year), failed);
    allRead &= !failed;
    if (!found) continue;
    for (const int index : records.slotsByType) {
      const EsignEvent& slot = record.slots[index];
      if (!IsEsignOutstanding(slot.status)) continue;
      // Stopping early leaves the older years unread, so the result then speaks only for the years
      // read so far.
      if (!visit(std::string(platform::FieldText(slot.envelopeGuid)))) return allRead;
    }
  }
  return allRead;
}

// No is the default button, so pressing Enter out of habit revokes nothing.
Answer Ask(const Question& question, HWND owner) {
  return platform::ShowMessageBox({.text = frame::Localize(question.text),
                                   .icon = platform::Icon::kWarning,
                                   .buttons = platform::Buttons::kYesNo,
                                   .caption = frame::Localize(question.caption),
                                   .owner = owner,
                                   .defaultsToNo = true});
}

// Starts as yes, which is what remains when there is no question or nothing outstanding.
struct Outcome {
  Answer answer = Answer::kYes;
  bool failed = false;
};

// The fallback for work that was broken off. Its answer is not yes, so a caller does not take it
// for consent.
constexpr Outcome kBrokenOff = {Answer::kCancel, true};

// The `question`, if there is one, is asked before the first revocation.
template <class Record>
Outcome RevokeOutstanding(const YearlyRecords<Record>& records, std::int32_t clientNumber,
                          const Question* question, HWND owner) {
  Outcome outcome;
  const bool allRead = ForEachOutstanding(records, clientNumber, [&](const std::string& envelope) {
    // The exchange clears the pointer as it is read, so the question appears for the first
    // envelope only. With three envelopes and a yes, it is asked once and all three are revoked.
    if (question != nullptr) outcome.answer = Ask(*std::exchange(question, nullptr), owner);
    if (outcome.answer != Answer::kYes) return false;
    // A failed revocation is noted and the walk goes on to the next envelope. A refusal above
    // stops the walk but is not a failure.
    outcome.failed |= !RevokeOrbelEsignatureRequest(envelope);
    return true;
  });
  outcome.failed |= !allRead;
  return outcome;
}

// Whether the portal still had the link makes no difference.
bool UnlinkOfficer(std::int32_t clientNumber) {
  bool readFailed = false;
  // Read before the deletion below, because the portal ids of both sides of the link come from
  // this cached pair.
  const OrbelClientInfoT2 pair = GetOrbelClientInfoT2(clientNumber, readFailed);
  if (pair.hasOfficer) {
    DeleteOrbelRelationship(std::string(platform::FieldText(pair.officer.portalClientId)),
                            std::string(platform::FieldText(pair.corporation.portalClientId)),
                            RelationshipType::kSigningOfficer);
  }
  bool deletionFailed = false;
  // The officer is deleted from the cache even if the pair could not be read or had no officer,
  // but a failed read still makes the result false.
  DeleteOrbelClient(clientNumber, /*officer=*/true, deletionFailed);
  return !readFailed && !deletionFailed;
}

int Report(const Outcome& outcome, bool& failed) {
  failed = outcome.failed;
  return static_cast<int>(outcome.answer);
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;
using varnix::frame::Guarded;

bool HasOrbelEsignaturePendingRequests(std::int32_t clientNumber, bool& failed) {
  bool pending = false;
  const auto stopAtFirst = [&](const std::string&) {
    pending = true;
    return false;
  };
  // Pending and failed are independent. If 2024 cannot be read and 2023 holds an open request,
  // both come back true.
  failed = !Guarded(false, [&] { return ForEachOutstanding(kT1, clientNumber, stopAtFirst); });
  return pending;
}

int RevokeAllOrbelEsignatureRequests(std::int32_t clientNumber, bool ask, HWND owner,
                                     bool& failed) {
  const auto revoke = [&] {
    // Without ask there is no question, and the revocations start at once.
    return RevokeOutstanding(kT1, clientNumber, ask ? &kRevokeAll : nullptr, owner);
  };
  return Report(Guarded(kBrokenOff, revoke), failed);
}

int DeleteOrbelSigningOfficerClient(std::int32_t clientNumber, HWND owner, bool& failed) {
  const auto revokeAndUnlink = [&] {
    // The setting must be exactly 1 to suppress the question; a missing entry reads as 0 and asks.
    const bool ask =
        varnix::platform::ProfileNumber("Client list", "SuppressConfirmDelete", 0) != 1;
    Outcome outcome = RevokeOutstanding(kT2, clientNumber, ask ? &kUnlinkOfficer : nullptr, owner);
    // Anything but yes leaves the officer linked. A failed revocation does not stop the unlinking,
    // but it does show in failed.
    if (outcome.answer == Answer::kYes) outcome.failed |= !UnlinkOfficer(clientNumber);
    return outcome;
  };
  return Report(Guarded(kBrokenOff, revokeAndUnlink), failed);
}
