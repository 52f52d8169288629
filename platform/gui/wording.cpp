#include "platform/gui/wording.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_PostScript.H>
#include <FL/Fl_Printer.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <span>

namespace varnix::platform {
namespace {

// FLTK reads each of these variables as it builds a dialog, and keeps the very pointer.
struct Word {
  const char** variable;
  const char* french;
};

const Word kWords[] = {
    {&Fl_Printer::dialog_title, "Imprimer"},
    {&Fl_Printer::dialog_printer, "Imprimante :"},
    {&Fl_Printer::dialog_range, "Pages à imprimer"},
    {&Fl_Printer::dialog_copies, "Copies"},
    {&Fl_Printer::dialog_all, "Tout"},
    {&Fl_Printer::dialog_pages, "Pages"},
    {&Fl_Printer::dialog_from, "De :"},
    {&Fl_Printer::dialog_to, "À :"},
    {&Fl_Printer::dialog_properties, "Propriétés..."},
    {&Fl_Printer::dialog_copyNo, "Nombre :"},
    {&Fl_Printer::dialog_print_button, "Imprimer"},
    {&Fl_Printer::dialog_cancel_button, "Annuler"},
    {&Fl_Printer::dialog_print_to_file, "Vers un fichier"},
    {&Fl_Printer::property_title, "Propriétés de l'imprimante"},
    {&Fl_Printer::property_pagesize, "Format du papier :"},
    {&Fl_Printer::property_mode, "Sortie :"},
    {&Fl_Printer::property_use, "Utiliser"},
    {&Fl_Printer::property_save, "Enregistrer"},
    {&Fl_Printer::property_cancel, "Annuler"},
    {&Fl_PostScript_File_Device::file_chooser_title, "Choisir un fichier .ps"},
    {&Fl_File_Chooser::add_favorites_label, "Ajouter aux favoris"},
    {&Fl_File_Chooser::all_files_label, "Tous les fichiers (*)"},
    {&Fl_File_Chooser::custom_filter_label, "Filtre personnalisé"},
    {&Fl_File_Chooser::existing_file_label, "Veuillez choisir un fichier existant."},
    {&Fl_File_Chooser::favorites_label, "Favoris"},
    {&Fl_File_Chooser::filename_label, "Fichier :"},
    {&Fl_File_Chooser::filesystems_label, "Systèmes de fichiers"},
    {&Fl_File_Chooser::manage_favorites_label, "Gérer les favoris"},
    {&Fl_File_Chooser::new_directory_label, "Nouveau dossier :"},
    {&Fl_File_Chooser::new_directory_tooltip, "Créer un nouveau dossier."},
    {&Fl_File_Chooser::preview_label, "Aperçu"},
    {&Fl_File_Chooser::save_label, "Enregistrer"},
    {&Fl_File_Chooser::show_label, "Type :"},
    {&Fl_File_Chooser::hidden_label, "Afficher les fichiers cachés"},
    {&fl_ok, "OK"},
    {&fl_cancel, "Annuler"},
    {&fl_yes, "Oui"},
    {&fl_no, "Non"},
    {&fl_close, "Fermer"},
};

}  // namespace

ToolkitWording::ToolkitWording(bool french) : french_(french) {
  for (const auto& [variable, inFrench] : kWords) {
    kept_.push_back(*variable);
    if (french) *variable = inFrench;
  }
}

ToolkitWording::~ToolkitWording() {
  for (std::size_t word = 0; word < kept_.size(); ++word) *kWords[word].variable = kept_[word];
}

// Labels are told apart by their pointers, since the same text may have two meanings.
const char* ToolkitWording::Replacement(const char* label) const {
  for (std::size_t word = 0; word < kept_.size(); ++word) {
    if (label == (french_ ? kept_[word] : kWords[word].french)) return *kWords[word].variable;
  }
  return nullptr;
}

void ToolkitWording::Relabel(Fl_Window& window) const {
  const char* title = Replacement(window.label());
  if (title == nullptr) return;  // Built with these words, or none of FLTK's own.
  window.label(title);
  std::vector<Fl_Group*> groups = {&window};
  while (!groups.empty()) {
    Fl_Group* group = groups.back();
    groups.pop_back();
    for (Fl_Widget* child : std::span(group->array(), group->children())) {
      if (const char* word = Replacement(child->label())) child->label(word);
      if (child->as_group() != nullptr) groups.push_back(child->as_group());
    }
  }
  window.redraw();
}

}  // namespace varnix::platform
