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
#include <utility>

#include "chiffres.hpp"
#include "console.hpp"  // lireEntree, the host's help lines
#include "conversions.hpp"
#include "lecture.hpp"
#include "sortie.hpp"
#include "utf8.hpp"

namespace {

// The help, in order (ecrireAide): utilisation (the host's); one form per
// conversion, from the table; description; the example and its line, as
// the program writes them; the choices that give a total and the range;
// apresLaPlage; the example with -n; "Options :", optionAide (the host's),
// autresOptions, guide (the host's).
constexpr std::string_view formes = "              durees [-n] ";
constexpr std::string_view description =
    "              durees [-n] CHOIX -\n"
    "\n"
    "Convertit des durées entre jours, heures, minutes et secondes. Sans\n"
    "argument, le dialogue commence : choisir une conversion dans le menu,\n"
    "taper des nombres entiers, lire le résultat, et recommencer tant que la\n"
    "réponse n'est pas 0.\n"
    "\n"
    "Avec le choix du menu puis ses nombres, dans l'ordre où le dialogue les\n"
    "demande, seule la ligne du résultat est écrite. Par exemple :\n";
constexpr std::string_view apresLaPlage =
    " est refusé, quand le dialogue l'écrit modulo 2^32.\n"
    "\n"
    "Avec - à la place des nombres, ils sont lus sur l'entrée standard, par\n"
    "groupes de ceux que le choix attend, séparés par des blancs (espaces,\n"
    "tabulations, fins de ligne) : une ligne de résultat par groupe, comme\n"
    "  durees 1 - < secondes.txt\n"
    "\n"
    "Avec -n avant le choix, seuls les nombres du résultat sont écrits,\n"
    "séparés par une espace. Par exemple :\n";
constexpr std::string_view autresOptions =
    "  --version        afficher la version et la licence\n"
    "  -n, --nombres    les nombres du résultat seuls (avant le choix)\n"
    "  --               la fin des options : ce qui suit n'en est pas une\n"
    "\n";

// The help's example: a choice and its numbers, whose line the help
// writes as the program does.
constexpr Quantite choixDeLExemple = 3;
constexpr std::array<Quantite, 1> nombresDeLExemple = {1441};

constexpr std::string_view version =
    "durees " DUREES_VERSION "\n"
    "Copyright 2026 The durees developers. Logiciel libre sous licence MIT.";

bool demandeAide(std::string_view argument)
{
    return argument == "--help" || argument == "-h" || (!aideALaFaconDeLHote.empty() && argument == aideALaFaconDeLHote);
}

bool demandeNombres(std::string_view argument)
{
    return argument == "-n" || argument == "--nombres";
}

// The one way an argument, or a word of the input, is refused: what was
// written stays and is sent first; then one line on standard error, made of
// these pieces and the pointer to the help, and status 2.
int refuser(Sortie& sortie, std::initializer_list<std::string_view> morceaux)
{
    sortie.envoyer();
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
// name it, and the help too, on two lines.
constexpr TexteFixe texteMinimum = TexteFixe{} << "de " << std::numeric_limits<Quantite>::min();
constexpr TexteFixe texteMaximum = TexteFixe{} << "à " << std::numeric_limits<Quantite>::max();
constexpr TexteFixe textePlage = TexteFixe{} << texteMinimum.vue() << " " << texteMaximum.vue();
constexpr std::string_view plage = textePlage.vue();

// "attendu 1, 2, 3 ou 4": the menu's choices, one per conversion.
constexpr TexteFixe texteChoix = [] {
    constexpr auto dernier = static_cast<Quantite>(conversions.size());
    TexteFixe texte;
    texte << "attendu ";
    for (Quantite choix = 1; choix <= dernier; ++choix)
        texte << (choix == 1 ? "" : choix == dernier ? " ou " : ", ") << choix;
    return texte;
}();
constexpr std::string_view choixAttendus = texteChoix.vue();

// "choix 2 et 4": the choices that give a total.
constexpr TexteFixe texteTotaux = [] {
    const auto total = [](Quantite choix) { return conversions[static_cast<std::size_t>(choix - 1)].sorte == Sorte::total; };
    constexpr auto dernier = static_cast<Quantite>(conversions.size());
    Quantite restants = 0;
    for (Quantite choix = 1; choix <= dernier; ++choix)
        restants += total(choix) ? 1 : 0;
    TexteFixe texte;
    texte << "choix ";
    for (Quantite choix = 1; choix <= dernier; ++choix) {
        if (total(choix)) {
            --restants;
            texte << choix << (restants > 1 ? ", " : restants == 1 ? " et " : "");
        }
    }
    return texte;
}();

// The help, from the table and the host's texts.
void ecrireAide(Sortie& sortie)
{
    sortie.parBlocs();  // one write
    sortie.ecrire(utilisation);
    for (Quantite choix = 1; const Conversion& conversion : conversions) {
        sortie.ecrire(formes);
        sortie.ecrire((TexteFixe{} << choix++).vue());
        for (const Demande& demande : conversion.demandes) {
            sortie.ecrire(" ");
            sortie.ecrire(demande.nom);
        }
        sortie.finLigne();
    }
    sortie.ecrire(description);
    const Conversion& exemple = conversions[static_cast<std::size_t>(choixDeLExemple - 1)];
    const auto ecrireLExemple = [&](std::string_view option, Forme forme) {
        sortie.ecrire("  durees ");
        sortie.ecrire(option);
        sortie.ecrire((TexteFixe{} << choixDeLExemple).vue());
        for (const Quantite nombre : nombresDeLExemple) {
            sortie.ecrire(" ");
            sortie.ecrire((TexteFixe{} << nombre).vue());
        }
        sortie.finLigne();
        sortie.ecrire("  ");
        ecrireResultat(sortie, exemple, nombresDeLExemple, Debordement::refus, forme);
    };
    ecrireLExemple("", Forme::phrase);
    sortie.ecrire("Ici les totaux (");
    sortie.ecrire(texteTotaux.vue());
    sortie.ecrire(") sont exacts : un total hors ");
    sortie.ecrireLigne(texteMinimum.vue());
    sortie.ecrire(texteMaximum.vue());
    sortie.ecrire(apresLaPlage);
    ecrireLExemple("-n ", Forme::nombres);
    sortie.finLigne();
    sortie.ecrireLigne("Options :");
    sortie.ecrire(optionAide);
    sortie.ecrire(autresOptions);
    sortie.ecrireLigne(guide);
    sortie.envoyer();
}

// A total out of range, refused: "total hors limites : T UNITE, attendu
// de -2147483648 à 2147483647 UNITE", after `avant`.
int refuserLeTotal(Sortie& sortie, std::string_view avant, std::int64_t total, std::string_view unite)
{
    return refuser(sortie, {avant, "total hors limites : ", std::to_string(total), " ", unite, ", attendu ", plage, " ",
                            unite});
}

// `durees CHOIX -`: groups of the form's numbers, one result per group, until
// the input ends. Output goes by blocks, sent before each read, which may
// wait: a co-process gets each result once its group is complete.
int convertirLEntree(Sortie& sortie, const Conversion& conversion, Forme forme)
{
    sortie.parBlocs();
    Mots mots([&sortie](char* tampon, std::size_t taille) {
        sortie.envoyer();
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
                return refuser(sortie, {ligne(), "nombre refusé pour ", conversion.demandes[lus].nom, " : ", cite(mots.debut()),
                                mots.coupe() ? "…" : "", ", attendu un entier ", plage});
        }
        if (lus < compte) {
            // A failed read ends the input as its end would, and is reported
            // in place of whatever it cut short.
            sortie.envoyer();
            if (mots.erreur() != 0) {
                signalerEchecDeLecture(mots.erreur());
                return 1;
            }
            if (lus == 0)
                return 0;
            return refuser(sortie, {ligne(), "l'entrée finit avant ", listeDesNoms(conversion.demandes.subspan(lus)), " ; le choix ",
                            std::to_string(&conversion - conversions.data() + 1), " attend ", listeDesNoms(conversion.demandes)});
        }
        if (const auto total =
                ecrireResultat(sortie, conversion, std::span(valeurs).first(compte), Debordement::refus, forme))
            return refuserLeTotal(sortie, ligne(), *total, conversion.unite);
    }
}

// `durees CHOIX NOMBRE...`: the result alone. Nothing is taken as 0 here: the
// first fault found, in the choice, then the count, then the numbers from
// left to right, then the total, refuses the whole command.
int convertir(Sortie& sortie, Quantite choix, std::span<const std::string> arguments, Forme forme)
{
    if (choix < 1 || choix > static_cast<Quantite>(conversions.size()))
        return refuser(sortie, {"choix inconnu : ", cite(arguments[0]), ", ", choixAttendus});
    const Conversion& conversion = conversions[static_cast<std::size_t>(choix - 1)];
    const auto nombres = arguments.subspan(1);
    if (nombres.size() == 1 && nombres[0] == "-")
        return convertirLEntree(sortie, conversion, forme);

    if (nombres.size() != conversion.demandes.size()) {
        const std::size_t compte = conversion.demandes.size();
        return refuser(sortie, {"le choix ", std::to_string(choix), " attend ", std::to_string(compte),
                        compte > 1 ? " nombres, " : " nombre, ", listeDesNoms(conversion.demandes), ", mais en a reçu ",
                        std::to_string(nombres.size())});
    }

    std::array<Quantite, nombresAuPlus> valeurs{};
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (!lireMot(nombres[i], valeurs[i]))
            return refuser(sortie, {"nombre refusé pour ", conversion.demandes[i].nom, " : ", cite(nombres[i]),
                            ", attendu un entier ", plage});
    }
    if (const auto total =
            ecrireResultat(sortie, conversion, std::span(valeurs).first(nombres.size()), Debordement::refus, forme))
        return refuserLeTotal(sortie, {}, *total, conversion.unite);
    return 0;
}

}  // namespace

std::optional<int> traiterArguments(std::span<const std::string> arguments, Sortie& sortie)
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
            return refuser(sortie, {"un choix doit suivre ", cite(*nombres), ", ", choixAttendus});
        return std::nullopt;
    }
    const Forme forme = nombres ? Forme::nombres : Forme::phrase;
    if (Quantite choix = 0; lireMot(reste[0], choix))
        return convertir(sortie, choix, reste, forme);
    if (nombres || finDesOptions)
        return refuser(sortie, {"choix inconnu : ", cite(reste[0]), ", ", choixAttendus});

    const std::string_view premier = arguments[0];
    const bool connu = demandeAide(premier) || premier == "--version";
    if (!connu)
        return refuser(sortie, {"argument inconnu : ", cite(premier)});
    if (arguments.size() > 1)
        return refuser(sortie, {"argument en trop : ", cite(arguments[1])});
    if (demandeAide(premier))
        ecrireAide(sortie);
    else
        sortie.ecrireLigne(version);
    return 0;
}
