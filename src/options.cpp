#include "options.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "console.hpp"

namespace {

#ifdef _WIN32
constexpr bool surWindows = true;  // where /? asks for help too

// Windows has no man; the README travels with durees.exe in its zip.
constexpr std::string_view utilisation = "Utilisation : durees [/? | --help | --version]\n";
constexpr std::string_view options =
    "Options :\n"
    "  /?, -h, --help   afficher cette aide\n"
    "  --version        afficher la version et la licence\n"
    "\n"
    "Le mode d'emploi : le fichier README.md, livré avec durees.exe.";
#else
constexpr bool surWindows = false;

constexpr std::string_view utilisation = "Utilisation : durees [--help | --version]\n";
constexpr std::string_view options =
    "Options :\n"
    "  -h, --help   afficher cette aide (sous Windows, /? aussi)\n"
    "  --version    afficher la version et la licence\n"
    "\n"
    "Le manuel : man durees. Le fichier README.md accompagne aussi le programme.";
#endif

// The help: utilisation, this, then options.
constexpr std::string_view description =
    "\n"
    "Convertit des durées entre jours, heures, minutes et secondes. Sans\n"
    "argument, le dialogue commence : choisir une conversion dans le menu,\n"
    "taper des nombres entiers, lire le résultat, et recommencer tant que la\n"
    "réponse n'est pas 0.\n"
    "\n";

constexpr std::string_view version =
    "durees " DUREES_VERSION "\n"
    "Copyright 2026 The durees developers. Logiciel libre sous licence MIT.";

bool demandeAide(std::string_view argument)
{
    return argument == "--help" || argument == "-h" || (surWindows && argument == "/?");
}

}  // namespace

std::optional<int> traiterArguments(int argc, const char* const argv[])
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view premier = argv[1];
    const bool connu = demandeAide(premier) || premier == "--version";
    if (!connu || argc > 2) {
        const std::string mauvais = connu ? argv[2] : argv[1];
        ecrireErreur(std::string(connu ? "argument en trop" : "argument inconnu") + " : \"" + mauvais +
                     "\" (voir durees --help)");
        return 2;
    }
    if (demandeAide(premier)) {
        ecrire(utilisation);
        ecrire(description);
        ecrireLigne(options);
    } else {
        ecrireLigne(version);
    }
    return 0;
}
