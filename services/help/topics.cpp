/*
 * Translates a context id into the path of a page within the help file, in the user's language.
 * GetHelpTopicPath tries the keywords id first, then the topics that have a folder and page of
 * their own, then the ids whose page is named after them. An id found nowhere gets the general
 * page "kb.htm", so there is a path for any id.
 */
#include "services/help/topics.h"

#include <fmt/format.h>

#include "frame/basic_state.h"

namespace varnix::services {
namespace {

using frame::Bilingual;

// This id has no row in kTopics, because its page depends on g_nTxMode at the time of the call.
constexpr unsigned kKeywordsContext = 945;

// Texts with accented letters carry the _ansi suffix; those in plain ASCII do without it.
constexpr Bilingual kContextFolder = {
    R"(Varnix help directory\Reference\Context help\)",
    R"(Répertoire d'aide de Varnix\Référence\Aide contextuelle\)"_ansi};
constexpr Bilingual kKeywordsFolder = {R"(Keywords\)", R"(Mots-clés\)"_ansi};
constexpr Bilingual kOrbelFolder = {
    R"(Varnix help directory\Varnix features\Orbel\)",
    R"(Répertoire d'aide de Varnix\Attributs de Varnix\Orbel\)"_ansi};
// These end with a blank and not a slash, since the page completes the folder's name: "Tutorial
// English T2/pages/1intro.htm".
constexpr Bilingual kTutorialFolder = {"Tutorial English ", "Tutorial French "};

// The folder must bring its own separator at the end, as PathOf joins it to the page with nothing
// between. A page may carry an anchor, as that of 118 does.
struct Topic {
  unsigned contextId;
  Bilingual folder;
  std::string_view page;
};

// The rows are searched from the top and the first match wins, so an id needs just one row, and
// the order of different ids does not matter. An id listed here takes precedence over the same id
// in kContextPages.
constexpr Topic kTopics[] = {
    {11,
     {R"(Varnix help directory\Printing\Printer customization\)",
      R"(Répertoire d'aide de Varnix\Impression\Personnalisation de l'imprimante\)"_ansi},
     "w820.htm"},
    {118,
     {R"(Varnix help directory\Varnix features\Displaying tax returns\)",
      R"(Répertoire d'aide de Varnix\Attributs de Varnix\Affichage des déclarations de revenus\)"_ansi},
     "w259.htm#scrolling"},
    {430,
     {R"(Frequently asked questions (FAQ's)\)", R"(Foire aux questions (FAQ)\)"},
     "faqidx.htm"},
    {2102, kOrbelFolder, "w228pref.htm"},
    {2103, kOrbelFolder, "orbel-client-list.htm"},
    {2167, kOrbelFolder, "req-orbel-e-signature.htm"},
    {32832, {R"(What's new\)", R"(Quoi de neuf\)"}, "whatsnew.htm"},
    {33176, kTutorialFolder, "T1/pages/1intro.htm"},
    {33177, kTutorialFolder, "T2/pages/1intro.htm"},
    {33179, {R"(Software support\)", R"(Soutien aux logiciels\)"}, "w287.htm"},
    {33244, kTutorialFolder, "T3/pages/1intro.htm"},
    {33250, {"Government documentation/", "Documentation gouvernementale/"}, "govlinks.htm"},
    {33401, kTutorialFolder, "T5013/pages/1intro.htm"},
};

// Each of these has a page of its own in the context folder, named after the id.
constexpr unsigned kContextPages[] = {
    105,   106,   107,   108,  109,  116,  128,  138,  145,  155,   168,   169,   176,   177,
    187,   191,   192,   205,  208,  209,  211,  218,  223,  229,   230,   236,   237,   238,
    243,   244,   246,   251,  252,  256,  257,  266,  279,  282,   283,   293,   302,   304,
    305,   310,   312,   313,  315,  317,  318,  321,  323,  324,   325,   326,   328,   332,
    335,   338,   341,   343,  348,  349,  350,  351,  378,  380,   406,   410,   412,   429,
    440,   448,   500,   501,  510,  552,  554,  555,  556,  560,   585,   590,   600,   601,
    612,   635,   699,   712,  848,  888,  902,  955,  964,  969,   972,   981,   982,   984,
    985,   1043,  1083,  1349, 1404, 1426, 2016, 2020, 2022, 2023,  2026,  2027,  2033,  2038,
    2039,  2062,  2069,  2080, 2092, 2099, 2101, 2107, 2109, 2110,  2115,  2119,  2120,  2122,
    2126,  2128,  2129,  2132, 2135, 2140, 2178, 2251, 2255, 32918, 32932, 33071, 33072, 33073,
    58143, 58246, 58249, 58252};

std::string PathOf(const Bilingual& folder, std::string_view page) {
  return frame::Localize(folder, frame::Otherwise::kEnglish).append(page);
}

// Partnerships use the keywords of corporations.
std::string_view KeywordsPage() {
  if (g_nTxMode == 2 || g_nTxMode == 4) return R"(T2\g572.htm)";
  // Any mode other than 2, 3 and 4 ends up with the T1 page. In English, mode 3 leads to
  // "Keywords\T3\g307.htm".
  return g_nTxMode == 3 ? R"(T3\g307.htm)" : R"(T1\g438.htm)";
}

}  // namespace

std::string GetHelpTopicPath(unsigned contextId) {
  if (contextId == kKeywordsContext) return PathOf(kKeywordsFolder, KeywordsPage());
  const auto* topic = std::ranges::find(kTopics, contextId, &Topic::contextId);
  if (topic != std::end(kTopics)) return PathOf(topic->folder, topic->page);
  if (std::ranges::count(kContextPages, contextId) == 0) return "kb.htm";
  // In English, 105 gives "Varnix help directory\Reference\Context help\c105.htm". An id belongs
  // in the list only if the help file has such a page, since nothing here checks for it.
  return PathOf(kContextFolder, fmt::format("c{}.htm", contextId));
}

}  // namespace varnix::services
