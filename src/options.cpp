#include "options.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console.hpp"
#include "conversions.hpp"
#include "lecture.hpp"

namespace {

#ifdef _WIN32
constexpr bool surWindows = true;  // where /? asks for help too

// Windows has no man; the guide travels with durees.exe in its zip.
constexpr std::string_view utilisation = "Utilisation : durees [/? | --help | --version]\n";
constexpr std::string_view options =
    "Options :\n"
    "  /?, -h, --help   afficher cette aide\n"
    "  --version        afficher la version et la licence\n"
    "\n"
    "Le mode d'emploi : le fichier LISEZMOI.txt, livré avec durees.exe.";
constexpr std::string_view voirAide = " (voir durees /?)";
#else
constexpr bool surWindows = false;

constexpr std::string_view utilisation = "Utilisation : durees [--help | --version]\n";
constexpr std::string_view options =
    "Options :\n"
    "  -h, --help   afficher cette aide (sous Windows, /? aussi)\n"
    "  --version    afficher la version et la licence\n"
    "\n"
    "Le manuel : man durees. Le fichier README.md accompagne aussi le programme.";
constexpr std::string_view voirAide = " (voir durees --help)";
#endif

// The help: utilisation, this, then options.
constexpr std::string_view description =
    "              durees 1 SECONDES\n"
    "              durees 2 SECONDES MINUTES HEURES JOURS\n"
    "              durees 3 MINUTES\n"
    "              durees 4 MINUTES HEURES JOURS\n"
    "\n"
    "Convertit des durées entre jours, heures, minutes et secondes. Sans\n"
    "argument, le dialogue commence : choisir une conversion dans le menu,\n"
    "taper des nombres entiers, lire le résultat, et recommencer tant que la\n"
    "réponse n'est pas 0.\n"
    "\n"
    "Avec le choix du menu puis ses nombres, dans l'ordre où le dialogue les\n"
    "demande, seule la ligne du résultat est écrite. Par exemple :\n"
    "  durees 3 1441\n"
    "  1441 minutes font 1 jours, 0 heures et 1 minutes.\n"
    "\n";

constexpr std::string_view version =
    "durees " DUREES_VERSION "\n"
    "Copyright 2026 The durees developers. Logiciel libre sous licence MIT.";

// One conversion from the command line: the numbers that a choice of the menu
// takes, named and in the order in which the dialogue asks for them.
struct Forme {
    std::span<const std::string_view> noms;
    void (*convertir)(std::span<const Quantite> n);
};

constexpr std::array<std::string_view, 1> secondes = {"SECONDES"};
constexpr std::array<std::string_view, 4> secondesEtPlus = {"SECONDES", "MINUTES", "HEURES", "JOURS"};
constexpr std::array<std::string_view, 1> minutes = {"MINUTES"};
constexpr std::array<std::string_view, 3> minutesEtPlus = {"MINUTES", "HEURES", "JOURS"};

constexpr std::array<Forme, 4> formes = {{
    {secondes, [](std::span<const Quantite> n) { secondeAutres(n[0]); }},
    {secondesEtPlus, [](std::span<const Quantite> n) { hmjEnSeconde(n[0], n[1], n[2], n[3]); }},
    {minutes, [](std::span<const Quantite> n) { minutesAutres(n[0]); }},
    {minutesEtPlus, [](std::span<const Quantite> n) { hmjEnMinutes(n[0], n[1], n[2]); }},
}};

bool demandeAide(std::string_view argument)
{
    return argument == "--help" || argument == "-h" || (surWindows && argument == "/?");
}

// An argument between quotes, on one line whatever it holds: control
// characters are written as escapes, so that standard error stays one line
// and a terminal takes none of them as a command.
std::string cite(std::string_view argument)
{
    constexpr std::string_view hexa = "0123456789abcdef";
    std::string texte = "\"";
    for (const char c : argument) {
        const auto octet = static_cast<unsigned char>(c);
        if (c == '\n')
            texte += "\\n";
        else if (c == '\t')
            texte += "\\t";
        else if (c == '\r')
            texte += "\\r";
        else if (octet < 0x20 || octet == 0x7f)
            texte += {'\\', 'x', hexa[octet >> 4], hexa[octet & 0xf]};
        else
            texte += c;
    }
    return texte + "\"";
}

// The one way an argument is refused: one line on standard error, made of
// these pieces and the pointer to the help, and status 2.
int refuser(std::initializer_list<std::string_view> morceaux)
{
    std::string ligne;
    for (const std::string_view morceau : morceaux)
        ligne += morceau;
    ligne += voirAide;
    ecrireErreur(ligne);
    return 2;
}

// `durees CHOIX NOMBRE...`: the result line alone. Nothing is taken as 0
// here: the first fault found, in the choice, then the count, then the
// numbers from left to right, refuses the whole command.
int convertir(Quantite choix, std::span<const std::string> arguments)
{
    if (choix < 1 || choix > static_cast<Quantite>(formes.size()))
        return refuser({"choix inconnu : ", cite(arguments[0]), ", attendu 1, 2, 3 ou 4"});
    const Forme& forme = formes[static_cast<std::size_t>(choix - 1)];
    const auto nombres = arguments.subspan(1);

    if (nombres.size() != forme.noms.size()) {
        std::string attendus;
        for (const std::string_view nom : forme.noms) {
            if (!attendus.empty())
                attendus += ' ';
            attendus += nom;
        }
        const std::size_t compte = forme.noms.size();
        return refuser({"le choix ", std::to_string(choix), " attend ", std::to_string(compte),
                        compte > 1 ? " nombres, " : " nombre, ", attendus, ", mais en a reçu ",
                        std::to_string(nombres.size())});
    }

    std::array<Quantite, secondesEtPlus.size()> valeurs{};  // room for the longest form
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (!lireMot(nombres[i], valeurs[i]))
            return refuser({"nombre refusé pour ", forme.noms[i], " : ", cite(nombres[i]),
                            ", attendu un entier de -2147483648 à 2147483647"});
    }
    forme.convertir(std::span(valeurs).first(nombres.size()));
    return 0;
}

}  // namespace

std::optional<int> traiterArguments(std::span<const std::string> arguments)
{
    if (arguments.empty())
        return std::nullopt;
    const std::string_view premier = arguments[0];
    if (Quantite choix = 0; lireMot(premier, choix))
        return convertir(choix, arguments);

    const bool connu = demandeAide(premier) || premier == "--version";
    if (!connu)
        return refuser({"argument inconnu : ", cite(premier)});
    if (arguments.size() > 1)
        return refuser({"argument en trop : ", cite(arguments[1])});
    if (demandeAide(premier)) {
        ecrire(utilisation);
        ecrire(description);
        ecrireLigne(options);
    } else {
        ecrireLigne(version);
    }
    return 0;
}
