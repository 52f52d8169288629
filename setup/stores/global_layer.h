#pragma once

// When the policy encrypts the e-file global layer, stores work on its clear file and the encrypted
// one is removed meanwhile. Whenever the encrypted file exists it is the layer, and a clear one
// beside it means nothing: so a crash between any two steps loses nothing, and a process may
// encipher the layer while another still has stores.

#include <string>

namespace varnix::setup {

/// A store's life begins and ends. The last end in the process enciphers the layer again.
void HoldGlobalLayer();
void ReleaseGlobalLayer();

/// Whether `path` is the clear name of a global layer that is enciphered now. A host whose policy
/// does not encrypt goes by the clear file if there is one, but must not begin an empty one.
bool IsSealed(const std::string& path);

/// Makes that file clear, if it is the running module's. The caller holds its lock.
[[nodiscard]] bool Unseal(const std::string& path);

}  // namespace varnix::setup
