#pragma once

// The bodies of the requests that create a record. A record that lacks a required field gives the
// empty form, which is still sent: the server words the complaint.

#include <string>

#include "varnix/portvane.h"

namespace varnix::firmnet {

std::string BuildClientForm(const NewClientEntity& client);
std::string BuildGroupForm(const NewGroup& group);
std::string BuildUserForm(const NewPortvaneUser& user);

}  // namespace varnix::firmnet
