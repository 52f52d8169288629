/*
 * Runs the portal's paged searches, either to list all clients sorted by code or to see whether an
 * e-mail address is taken. WalkPages fetches the pages one by one and hands their records to a
 * callback, which can end the walk early. The listing takes every page, while the address check
 * stops at the first match. The function for contacts that are not clients does no search and
 * always reports failure with an empty list.
 */
#include <algorithm>

#include "platform/code_page.h"
#include "platform/host.h"
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/contacts.h"
#include "portal/operations.h"
#include "varnix/portal_clients.h"

namespace varnix::portal {
namespace {

std::optional<ContactPage> RestSearchClients(const OrbelConnection& portal, int page) {
  // The fields are given by position, the empty braces being the query. A search succeeds with 201
  // only.
  return Send(portal, {Method::kPost, {"v1/clients/search"}, {}, ClientSearchBody(page), {201}})
      .Read(ParseClientPage);
}

std::optional<ContactPage> RestSearchContacts(const OrbelConnection& portal, int page) {
  return Send(portal,
              {Method::kPost, {kContacts, "search"}, {}, EnabledContactSearchBody(page), {201}})
      .Read(ParseContactPage);
}

// Hands each page's records to `take` for as long as that answers true. False when a page failed.
template <class Search, class Take>
bool WalkPages(const OrbelConnection& portal, Search search, Take take) {
  // Pages count from 1, and there is no upper limit: the walk ends at a failed page, at the last
  // one or when `take` answers false.
  for (int number = 1;; ++number) {
    auto page = search(portal, number);
    // The records of a broken page are never handed on, though those of earlier pages already have
    // been.
    if (!page || page->paging == Paging::kBroken) return false;
    if (!take(page->records) || page->paging == Paging::kLast) return true;
  }
}

using Pages = std::vector<std::vector<ContactInfo>>;

// The records are large, so their keys are sorted and each is moved only once.
std::vector<ContactInfo> SortedByCode(Pages pages) {
  // The pointers lead into `pages`, whose vectors must not change until the records have been
  // moved out.
  std::vector<std::pair<std::u16string, ContactInfo*>> keys;
  for (auto& page : pages) {
    for (ContactInfo& client : page) keys.emplace_back(platform::WideToUtf16(client.code), &client);
  }
  // Codes compare by UTF-16 unit, so "10" comes before "9" and "Z" before "a". Equal codes fall
  // back on the pointers.
  std::ranges::sort(keys);

  std::vector<ContactInfo> sorted;
  sorted.reserve(keys.size());
  for (const auto& [code, client] : keys) sorted.push_back(std::move(*client));
  return sorted;
}

std::vector<ContactInfo> ListClients(const OrbelConnection& portal, bool& failed) {
  Pages pages;
  const bool whole = WalkPages(portal, RestSearchClients, [&](auto& page) {
    pages.push_back(std::move(page));
    return true;
  });
  // Clients gathered before a failure are still returned, with `failed` set beside them.
  auto clients = SortedByCode(std::move(pages));
  failed = !whole;
  return clients;
}

}  // namespace

std::optional<bool> IsEmailUnique(const OrbelConnection& portal, std::string_view email) {
  bool unique = true;
  const bool searched = WalkPages(portal, RestSearchContacts, [&](const auto& contacts) {
    // The addresses must match exactly. A match answers false, which ends the walk but still
    // counts as a completed search.
    unique = std::ranges::find(contacts, email, GetPrimaryEmail) == contacts.end();
    return unique;
  });
  // None means that a page failed before any match turned up.
  return searched ? std::optional(unique) : std::nullopt;
}

}  // namespace varnix::portal

using namespace varnix::portal;

std::vector<ContactInfo> GetOrbelClientContacts(bool& failed) {
  // Set first, so that it still holds if the session or the listing never gets to its end.
  failed = true;
  return varnix::frame::Guarded({}, [&] {
    const varnix::platform::WaitCursor cursor;
    return WithSession({},
                       [&](const OrbelConnection& portal) { return ListClients(portal, failed); });
  });
}

std::vector<ContactInfo> GetOrbelContacts(bool& failed) {
  failed = true;
  return {};
}
