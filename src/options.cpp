#include "options.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "chiffres.hpp"
#include "console.hpp"  // lireEntree
#include "conversions.hpp"
#include "lecture.hpp"
#include "sortie.hpp"
#include "utf8.hpp"

namespace {

#ifdef _WIN32
constexpr bool surWindows = true;  // where /? asks for help too

// Windows has no man; the guide travels with durees.exe in its zip.
constexpr std::string_view utilisation = "Utilisation : durees [/? | --help | --version]\n";
constexpr std::string_view optionAide = "  /?, -h, --help   afficher cette aide\n";
constexpr std::string_view guide = "Le mode d'emploi : le fichier LISEZMOI.txt, livré avec durees.exe.";
constexpr std::string_view voirAide = " (voir durees /?)";
#else
constexpr bool surWindows = false;

constexpr std::string_view utilisation = "Utilisation : durees [--help | --version]\n";
constexpr std::string_view optionAide = "  -h, --help       afficher cette aide (sous Windows, /? aussi)\n";
constexpr std::string_view guide = "Le manuel : man durees. Le fichier README.md accompagne aussi le programme.";
constexpr std::string_view voirAide = " (voir durees --help)";
#endif

// The help: utilisation, description, "Options :", optionAide, autresOptions,
// then guide.
constexpr std::string_view description =
    "              durees [-n] 1 SECONDES\n"
    "              durees [-n] 2 SECONDES MINUTES HEURES JOURS\n"
    "              durees [-n] 3 MINUTES\n"
    "              durees [-n] 4 MINUTES HEURES JOURS\n"
    "              durees [-n] CHOIX -\n"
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
    "Ici les totaux (choix 2 et 4) sont exacts : un total hors de -2147483648\n"
    "à 2147483647 est refusé, quand le dialogue l'écrit modulo 2^32.\n"
    "\n"
    "Avec - à la place des nombres, ils sont lus sur l'entrée standard, par\n"
    "groupes de ceux que le choix attend, séparés par des blancs (espaces,\n"
    "tabulations, fins de ligne) : une ligne de résultat par groupe, comme\n"
    "  durees 1 - < secondes.txt\n"
    "\n"
    "Avec -n avant le choix, seuls les nombres du résultat sont écrits,\n"
    "séparés par une espace. Par exemple :\n"
    "  durees -n 3 1441\n"
    "  1 0 1\n"
    "\n"
    "Options :\n";
constexpr std::string_view autresOptions =
    "  --version        afficher la version et la licence\n"
    "  -n, --nombres    les nombres du résultat seuls (avant le choix)\n"
    "  --               la fin des options : ce qui suit n'en est pas une\n"
    "\n";

constexpr std::string_view version =
    "durees " DUREES_VERSION "\n"
    "Copyright 2026 The durees developers. Logiciel libre sous licence MIT.";

// How a result comes out: the sentence of the dialogue, or its computed
// numbers alone (-n), one space between them.
enum class Ecriture { ligne, nombres };

// Writes the result of `conversion` on the numbers `nombres`. A total that
// does not fit in a Quantite is written nowhere: it is returned, to be
// refused. Inline: `durees CHOIX -` calls it once a line.
inline std::optional<std::int64_t> ecrireLeResultat(const Conversion& conversion,
                                                    std::span<const Quantite> nombres, Ecriture ecriture)
{
    const Resultat exact = conversion.calculer(nombres);
    std::array<Quantite, nombresAuPlus> resultat{};
    for (std::size_t i = 0; i < exact.compte; ++i) {
        const std::int64_t n = exact.nombres[i];
        if (n < std::numeric_limits<Quantite>::min() || n > std::numeric_limits<Quantite>::max())
            return n;
        resultat[i] = static_cast<Quantite>(n);
    }
    const auto duResultat = std::span(resultat).first(exact.compte);
    if (ecriture == Ecriture::nombres)
        ecrireNombres(duResultat);
    else
        ecrirePhrase(conversion, nombres, duResultat);
    return std::nullopt;
}

bool demandeAide(std::string_view argument)
{
    return argument == "--help" || argument == "-h" || (surWindows && argument == "/?");
}

bool demandeNombres(std::string_view argument)
{
    return argument == "-n" || argument == "--nombres";
}

// The one way an argument, or a word of the input, is refused: what was
// written stays and is sent first; then one line on standard error, made of
// these pieces and the pointer to the help, and status 2.
int refuser(std::initializer_list<std::string_view> morceaux)
{
    viderOuQuitter();
    std::string ligne;
    for (const std::string_view morceau : morceaux)
        ligne += morceau;
    ligne += voirAide;
    ecrireErreur(ligne);
    return 2;
}

std::string listeDesNoms(std::span<const Demande> demandes)
{
    std::string liste;
    for (const Demande& demande : demandes) {
        if (!liste.empty())
            liste += ' ';
        liste += demande.nom;
    }
    return liste;
}

// A short text that the compiler writes out, from the program's own numbers
// and words, so that a message cannot fall out of step with them.
struct TexteFixe {
    std::array<char, 48> octets{};
    std::size_t taille = 0;

    constexpr TexteFixe& operator<<(std::string_view morceau)
    {
        for (const char c : morceau)
            octets.at(taille++) = c;  // too long: no build
        return *this;
    }
    constexpr TexteFixe& operator<<(Quantite n)
    {
        if (octets.size() - taille < chiffresAuPlus)
            throw "too long";  // no build
        taille = static_cast<std::size_t>(ecrireChiffres(octets.data() + taille, n) - octets.data());
        return *this;
    }
    constexpr std::string_view vue() const { return {octets.data(), taille}; }
};

// "de -2147483648 à 2147483647": the range of a Quantite, as the refusals
// name it.
constexpr TexteFixe textePlage =
    TexteFixe{} << "de " << std::numeric_limits<Quantite>::min() << " à " << std::numeric_limits<Quantite>::max();
constexpr std::string_view plage = textePlage.vue();

// "attendu 1, 2, 3 ou 4": the menu's choices, one per conversion.
constexpr TexteFixe texteChoix = [] {
    constexpr auto dernier = static_cast<Quantite>(std::tuple_size_v<std::remove_cvref_t<decltype(conversions)>>);
    TexteFixe texte;
    texte << "attendu ";
    for (Quantite choix = 1; choix <= dernier; ++choix)
        texte << (choix == 1 ? "" : choix == dernier ? " ou " : ", ") << choix;
    return texte;
}();
constexpr std::string_view choixAttendus = texteChoix.vue();

std::string horsLimites(std::int64_t total, std::string_view unite)
{
    return "total hors limites : " + std::to_string(total) + " " + std::string(unite) + ", attendu " +
           std::string(plage) + " " + std::string(unite);
}

// `durees CHOIX -`: groups of the form's numbers, one result per group, until
// the input ends. Output goes by blocks, sent before each read, which may
// wait: a co-process gets each result once its group is complete.
int convertirLEntree(const Conversion& conversion, Ecriture ecriture)
{
    ecrireParBlocs();
    Mots mots([](char* tampon, std::size_t taille) {
        viderOuQuitter();
        return lireEntree(tampon, taille);
    });
    const auto ligne = [&] { return "ligne " + std::to_string(mots.ligne()) + " : "; };
    std::array<Quantite, nombresAuPlus> valeurs{};
    const std::size_t compte = conversion.demandes.size();
    for (;;) {
        std::size_t lus = 0;
        for (; lus < compte; ++lus) {
            const Mots::Lu lu = mots.suivant(valeurs[lus]);
            if (lu == Mots::Lu::fin)
                break;
            if (lu == Mots::Lu::refuse)
                return refuser({ligne(), "nombre refusé pour ", conversion.demandes[lus].nom, " : ", cite(mots.debut()),
                                mots.coupe() ? "…" : "", ", attendu un entier ", plage});
        }
        if (lus < compte) {
            // A failed read ends the input as its end would, and is reported
            // in place of whatever it cut short.
            viderOuQuitter();
            if (mots.erreur() != 0) {
                echecLecture(mots.erreur());
                return 1;
            }
            if (lus == 0)
                return 0;
            return refuser({ligne(), "l'entrée finit avant ", listeDesNoms(conversion.demandes.subspan(lus)), " ; le choix ",
                            std::to_string(&conversion - conversions.data() + 1), " attend ", listeDesNoms(conversion.demandes)});
        }
        if (const auto total = ecrireLeResultat(conversion, std::span(valeurs).first(compte), ecriture))
            return refuser({ligne(), horsLimites(*total, conversion.unite)});
    }
}

// `durees CHOIX NOMBRE...`: the result alone. Nothing is taken as 0 here: the
// first fault found, in the choice, then the count, then the numbers from
// left to right, then the total, refuses the whole command.
int convertir(Quantite choix, std::span<const std::string> arguments, Ecriture ecriture)
{
    if (choix < 1 || choix > static_cast<Quantite>(conversions.size()))
        return refuser({"choix inconnu : ", cite(arguments[0]), ", ", choixAttendus});
    const Conversion& conversion = conversions[static_cast<std::size_t>(choix - 1)];
    const auto nombres = arguments.subspan(1);
    if (nombres.size() == 1 && nombres[0] == "-")
        return convertirLEntree(conversion, ecriture);

    if (nombres.size() != conversion.demandes.size()) {
        const std::size_t compte = conversion.demandes.size();
        return refuser({"le choix ", std::to_string(choix), " attend ", std::to_string(compte),
                        compte > 1 ? " nombres, " : " nombre, ", listeDesNoms(conversion.demandes), ", mais en a reçu ",
                        std::to_string(nombres.size())});
    }

    std::array<Quantite, nombresAuPlus> valeurs{};
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (!lireMot(nombres[i], valeurs[i]))
            return refuser({"nombre refusé pour ", conversion.demandes[i].nom, " : ", cite(nombres[i]),
                            ", attendu un entier ", plage});
    }
    if (const auto total = ecrireLeResultat(conversion, std::span(valeurs).first(nombres.size()), ecriture))
        return refuser({horsLimites(*total, conversion.unite)});
    return 0;
}

}  // namespace

std::optional<int> traiterArguments(std::span<const std::string> arguments)
{
    // Before the choice, in this order: -n, the one option that something
    // may follow (a conversion); then --, the end of the options, after
    // which every argument is the choice or its numbers, whatever it looks
    // like. `durees --` alone is `durees`: the dialogue.
    auto reste = arguments;
    std::optional<std::string_view> nombres;
    if (!reste.empty() && demandeNombres(reste[0])) {
        nombres = reste[0];
        reste = reste.subspan(1);
    }
    const bool finDesOptions = !reste.empty() && reste[0] == "--";
    if (finDesOptions)
        reste = reste.subspan(1);
    if (reste.empty()) {
        if (nombres)
            return refuser({"un choix doit suivre ", cite(*nombres), ", ", choixAttendus});
        return std::nullopt;
    }
    const Ecriture ecriture = nombres ? Ecriture::nombres : Ecriture::ligne;
    if (Quantite choix = 0; lireMot(reste[0], choix))
        return convertir(choix, reste, ecriture);
    if (nombres || finDesOptions)
        return refuser({"choix inconnu : ", cite(reste[0]), ", ", choixAttendus});

    const std::string_view premier = arguments[0];
    const bool connu = demandeAide(premier) || premier == "--version";
    if (!connu)
        return refuser({"argument inconnu : ", cite(premier)});
    if (arguments.size() > 1)
        return refuser({"argument en trop : ", cite(arguments[1])});
    if (demandeAide(premier)) {
        ecrire(utilisation);
        ecrire(description);
        ecrire(optionAide);
        ecrire(autresOptions);
        ecrireLigne(guide);
    } else {
        ecrireLigne(version);
    }
    return 0;
}
