#include "varnix/web_addresses.h"

#include <fmt/format.h>

#include <set>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/settings.h"

namespace varnix::services {
namespace {

struct Page {
  int number;
  const char* name;
  bool translated = true;
};

constexpr Page kUpdatePage = {0, "ProgramUpdates"};
constexpr Page kPages[] = {
    {1, "FederalAccount"},
    {2, "FederalIndividualFiling"},
    {3, "FederalHome"},
    {4, "QuebecTransmission", false},
    {5, "QuebecHome"},
    {6, "CalvaroHelp"},
    {7, "CalvaroStore"},
    {8, "OntarioBulletin4003"},
    {9, "EfileRenewal"},
    {10, "QuebecTransmissionAlternate"},
    {11, "QuebecBusinessFiling"},
    {12, "FederalBusinessServices"},
    {13, "FederalCorporationFiling"},
    {14, "EfileSending"},
    {20, "TessalyFaq"},
    {22, "AlbertaCorporateFiling", false},
    {23, "FederalPartnershipFiling"},
    {24, "QuebecSlips"},
    {25, "QuebecAccount"},
    {26, "MandatoryElectronicFiling"},
    {27, "FederalFilingBulletins"},
    {29, "ElectronicFilersGuide"},
    {30, "T3Slips"},
    {31, "QuebecSlips"},
    {32, "T3Filing"},
    {33, "FederalLogin"},
};

std::string SettingFor(int number) {
  const auto* listed = std::ranges::find(kPages, number, &Page::number);
  const Page& page = listed != std::end(kPages) ? *listed : kUpdatePage;
  const std::string language = frame::Localize({"English", "French"}, frame::Otherwise::kEnglish);
  return fmt::format("Url{}{}", page.name, page.translated ? language : "");
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

const char* GetVXURL(int number) {
  // Hosts hold on to the pointers, so every address that was ever handed out is kept.
  static std::set<std::string> addresses;
  return frame::Guarded("", [&] {
    return addresses.insert(frame::TextSetting(SettingFor(number)).value_or("")).first->c_str();
  });
}
