#include "examples/sample_host/scene.h"
#include "platform/clock.h"
#include "testkit/windows/windowed_host.h"
#include "varnix/varnix.h"

namespace sample {
namespace {

using namespace std::chrono_literals;
using namespace varnix::literals;

constexpr std::string_view kClients[] = {"Renée Côté"_ansi, "Harpreet Singh", "Tremblay & Fils",
                                         "Mei Chen", "Oliver Smith"};
constexpr unsigned kStepsPerClient = 20;

// The user may close the dialog whenever messages are handled, and `dialog` is null from then on.
bool Linger(CBatchProgressDlg*& dialog, std::chrono::milliseconds time) {
  for (; time > 0ms && dialog != nullptr; time -= 20ms) {
    varnix::platform::Sleep(20ms);
    dialog->CheckForMessages();
  }
  return dialog != nullptr && !dialog->GetCancelled();
}

bool Calculate(CBatchProgressDlg*& dialog, std::string_view client) {
  dialog->TransactionStatusMessage(fmt::format("Calculating {}", client).c_str(), 1);
  dialog->InitAtomicProgressBar(kStepsPerClient);
  for (unsigned step = 0; step < kStepsPerClient; ++step) {
    if (!Linger(dialog, 20ms)) return false;
    dialog->AdvanceAtomicProgressBar();
  }
  dialog->PostToLog(fmt::format("{}: calculated without errors", client).c_str());
  dialog->NextBatchTransaction();
  return true;
}

}  // namespace

void BatchScene(Stage&) {
  varnix::testkit::WindowedHost host;
  host.showsBoxes = true;
  auto* dialog = new CBatchProgressDlg;
  dialog->SetBackpointer(&dialog);
  if (!dialog->Create()) {
    delete dialog;
    return Say("There is no display, so the batch dialog stays closed");
  }

  dialog->Init(host.kCalculationTitle, std::size(kClients));
  const bool completed =
      std::ranges::all_of(kClients, [&](auto client) { return Calculate(dialog, client); });
  if (completed) dialog->SetCancelled(false);
  Linger(dialog, 1500ms);
  if (dialog != nullptr) dialog->CancelDialog();
  Say("The batch {}", completed ? "ran to its end, and its log is kept" : "was stopped");
}

}  // namespace sample
