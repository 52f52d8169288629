/*
 * Answers requests for strings, dialog templates and bitmaps out of tables built in code. The
 * constructor does the work: it picks one of two languages, turns the UTF-8 source text into the
 * ANSI code page and fills the string table and the two maps. Lookups by number later copy entries
 * out of those maps, which are public, so a test can change or remove an entry before a dialog
 * asks for it. Message boxes go to one of two base classes, as a flag decides at the time of the
 * call.
 */
#include "testkit/windows/windowed_host.h"

#include "platform/code_page.h"

namespace varnix::testkit {
namespace {

using namespace platform;
using enum ControlKind;

// One string of the table in both languages, still in UTF-8. The constructor converts the one it
// picks.
struct Wording {
  unsigned id;
  const char *english, *french;
};

constexpr Wording kStrings[] = {
    {2, "Varnix", "Varnix"},
    {8, "Batch log", "Journal du lot"},
    {9, "Data path:", "Chemin des données :"},
    {221, "Batch completed", "Traitement terminé"},
    {222, "You can save or print the log.", "Vous pouvez enregistrer ou imprimer le journal."},
    {440, "Batch interrupted", "Traitement interrompu"},
    {536, "Close", "Fermer"},
    {58184, "User:", "Utilisateur :"},
    {58240, "Interrupt the batch?", "Arrêter le traitement en cours?"},
    {WindowedHost::kCalculationTitle, "Batch calculation", "Calcul en lot"},
};

// `text` picks a language.
template <class Text>
std::map<unsigned, DialogTemplate> Templates(Text text) {
  // Made once because several templates share them. Texts given without `text`, such as "OK", skip
  // the choice of language and the conversion, so they must be plain ASCII that suits both
  // languages.
  const std::string help = text("Help", "Aide");
  const std::string cancel = text("Cancel", "Annuler");
  // Rectangles are left, top, width, height. The last button starts at 334 and is 90 wide, so it
  // ends at 424 and leaves the margin of 16 in a width of 440.
  DialogTemplate calculation = {text("Calculation error", "Erreur de calcul"),
                                440,
                                166,
                                {{kStatic, 0, {16, 16, 90, 20}, "Client"},
                                 {kStatic, 1718, {110, 16, 314, 20}, "?"},
                                 {kStatic, 0, {16, 42, 90, 20}, text("Error", "Erreur")},
                                 {kStatic, 1719, {110, 42, 314, 20}, "?"},
                                 {kButton, 1, {232, 122, 90, 28}, "OK"},
                                 {kButton, 1714, {334, 122, 90, 28}, help}}};
  // The same dialog with one more row. It begins at 68 and is 44 high, so it ends at 112, above
  // the buttons at 122.
  DialogTemplate btrieve = calculation;
  btrieve.controls.push_back({kStatic, 0, {16, 68, 90, 20}, "Description"});
  btrieve.controls.push_back({kStatic, 1720, {110, 68, 314, 44}, "?"});

  // Four buttons of 123 with gaps of 12 fill the width between the margins: the last ends at 421 +
  // 123 = 544, which is 560 - 16.
  DialogTemplate batch = {"",
                          560,
                          420,
                          {{kStatic, 1955, {16, 16, 300, 20}, text("Progress", "Progression")},
                           {kStatic, 1228, {424, 16, 120, 20}},
                           {kProgressBar, 1084, {16, 42, 528, 14}},
                           {kProgressBar, 1227, {16, 64, 528, 22}},
                           {kStatic, 1223, {16, 96, 528, 18}, "1"},
                           {kStatic, 1224, {16, 114, 528, 18}, "2"},
                           {kStatic, 1225, {16, 132, 528, 18}, "3"},
                           {kStatic, 1226, {16, 150, 528, 18}, "4"},
                           {kListBox, 1073, {16, 176, 528, 184}},
                           {kButton, 1123, {16, 374, 123, 30}, help},
                           {kButton, 1154, {151, 374, 123, 30}, text("Save log", "Enregistrer")},
                           {kButton, 1239, {286, 374, 123, 30}, text("Print log", "Imprimer")},
                           {kButton, 1361, {421, 374, 123, 30}, text("Interrupt", "Arrêter")}}};

  // Retry and Cancel have the numbers 1 and 2, which Windows gives to OK and Cancel. The two
  // labels start without text.
  DialogTemplate fileError = {text("File error", "Erreur de fichier"),
                              440,
                              140,
                              {{kStatic, 1737, {16, 16, 408, 36}},
                               {kStatic, 1738, {16, 58, 408, 20}},
                               {kButton, 1, {16, 96, 93, 28}, text("Retry", "Réessayer")},
                               {kButton, 1736, {121, 96, 93, 28}, text("Skip", "Ignorer")},
                               {kButton, 2, {226, 96, 93, 28}, cancel},
                               {kButton, 1735, {331, 96, 93, 28}, help}}};

  DialogTemplate notice = {
      text("Coming soon", "Bientôt"),
      360,
      100,
      {{kStatic,
        0,
        {16, 16, 328, 36},
        text("This feature is on its way.", "Cette fonction est en préparation.")},
       {kButton, 1, {254, 56, 90, 28}, "OK"}}};
  return {{209, batch}, {264, notice}, {326, btrieve}, {327, calculation}, {333, fileError}};
}

// Eight rows of eight bits, each drawn as two by two pixels on the transparent colour.
Bitmap Glyph(std::uint64_t rows, Colour ink) {
  Bitmap bitmap = {16, 16, {}};
  for (int pixel = 0; pixel < 16 * 16; ++pixel) {
    // The highest byte is the first row and its highest bit the first column. Dividing by 32
    // covers two lines of 16 pixels per row. Pixel 35 is in row 1, column 1, so it takes bit 63 -
    // 9 = 54.
    const int bit = 63 - (pixel / 32 * 8 + pixel % 16 / 2);
    bitmap.pixels.push_back((rows >> bit & 1) != 0 ? ink : Rgb(0, 255, 255));
  }
  return bitmap;
}

}  // namespace

WindowedHost::WindowedHost(char language) {
  // Any letter but 'E' gives French.
  const auto text = [&](const char* english, const char* french) {
    return Utf8ToAnsi(language == 'E' ? english : french);
  };
  for (const auto& [id, english, french] : kStrings) SetString(id, text(english, french));
  dialogs = Templates(text);
  bitmaps = {{659, Glyph(0x3C66060C18180018, Rgb(30, 90, 220))},
             {689, Glyph(0xFEC3C3FFFFC3DBFF, Rgb(70, 70, 160))},
             {660, Glyph(0x3C24FFFDFFC3423C, Rgb(80, 80, 80))},
             {234, Glyph(0x3C7EFFFFFFFF7E3C, Rgb(250, 0, 0))},
             {701, Glyph(0x0103078EDCF87020, Rgb(0, 160, 0))}};
}

// The caller gets a copy, so changing it leaves the map as it was. An unknown number gives an
// empty optional, not an error.
std::optional<DialogTemplate> WindowedHost::FindDialog(unsigned id) const {
  return dialogs.contains(id) ? std::optional(dialogs.at(id)) : std::nullopt;
}

std::optional<Bitmap> WindowedHost::FindBitmap(unsigned id) const {
  return bitmaps.contains(id) ? std::optional(bitmaps.at(id)) : std::nullopt;
}

Answer WindowedHost::DoMessageBox(const MessageBox& box) {
  // The qualified name goes past the override in StandInHost, which would answer from the script.
  return showsBoxes ? CWinApp::DoMessageBox(box) : StandInHost::DoMessageBox(box);
}

}  // namespace varnix::testkit
