#include "options.hpp"

#include <string>
#include <string_view>

#include "console.hpp"

namespace {

// Every letter outside ASCII is an "é": enConsole translates no other.
#ifdef _WIN32
// Windows has no man; the README travels with durees.exe in its zip.
constexpr std::string_view aide =
    "Utilisation : durees [/? | --help | --version]\n"
    "\n"
    "Convertit des durées entre jours, heures, minutes et secondes. Sans\n"
    "argument, le dialogue commence : choisir une conversion dans le menu,\n"
    "taper des nombres entiers, lire le résultat, et recommencer tant que la\n"
    "réponse n'est pas 0.\n"
    "\n"
    "Options :\n"
    "  /?, -h, --help   afficher cette aide\n"
    "  --version        afficher la version et la licence\n"
    "\n"
    "Le mode d'emploi : le fichier README.md, livré avec durees.exe.";
#else
constexpr std::string_view aide =
    "Utilisation : durees [--help | --version]\n"
    "\n"
    "Convertit des durées entre jours, heures, minutes et secondes. Sans\n"
    "argument, le dialogue commence : choisir une conversion dans le menu,\n"
    "taper des nombres entiers, lire le résultat, et recommencer tant que la\n"
    "réponse n'est pas 0.\n"
    "\n"
    "Options :\n"
    "  -h, --help   afficher cette aide (sous Windows, /? aussi)\n"
    "  --version    afficher la version et la licence\n"
    "\n"
    "Le manuel : man durees. Le fichier README.md accompagne aussi le programme.";
#endif

constexpr std::string_view version =
    "durees " DUREES_VERSION "\n"
    "Copyright 2026 The durees developers. Logiciel libre sous licence MIT.";

bool demandeAide(std::string_view argument)
{
#ifdef _WIN32
    if (argument == "/?")  // the Windows convention
        return true;
#endif
    return argument == "--help" || argument == "-h";
}

}  // namespace

int traiterArguments(int argc, const char* const argv[])
{
    if (argc < 2)
        return -1;
    const std::string_view premier = argv[1];
    const bool connu = demandeAide(premier) || premier == "--version";
    if (!connu || argc > 2) {
        const std::string mauvais = connu ? argv[2] : argv[1];
        ecrireErreur(std::string(connu ? "argument en trop" : "argument inconnu") + " : \"" + mauvais +
                     "\" (voir durees --help)");
        return 2;
    }
    ecrireLigne(enConsole(demandeAide(premier) ? aide : version));
    return 0;
}
