// The edited line drawn again: see redessin.hpp.

#include "redessin.hpp"

#include "disposition.hpp"
#include "garde.hpp"
#include "lecture.hpp"
#include "libedit.hpp"
#include "sortie.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono_literals;

// How long a terminal may take to say where its cursor is, at a new size. A
// terminal that never answers costs this, once for each new size.
constexpr auto attenteDeLaPosition = 300ms;

// The redraw's own bytes go through the output, on libedit's stream
// (stdout), after what libedit has kept there, and with it: the terminal
// takes them in the order written, and a write that fails ends the run, as
// any does. Without bytes, what libedit has kept goes.
void envoyerAuTerminal(std::string_view octets = {})
{
    if (!versLaSortieStandard(octets))
        echecEcriture(errno);
}

// The line's rows above the screen's top row, where no cursor movement
// reaches: those that a narrower window pushed into the terminal's history
// (redessiner), or that the terminal scrolled away as the line grew. At
// least that many: 0 where it is not known.
int rangsAuDessus = 0;

// Rows of the line that the terminal keeps above the screen's top row as
// no write can join them to the line drawn under them: laid out at another
// width, or twice. Made taller, the terminal brings them back into view
// above the line: once the line fits in the window again, the screen is
// cleared and the line drawn from its top row, as Ctrl-L draws it.
bool rangsPerimes = false;

// Whether the terminal rewraps its text at a new size, as its answers
// about the cursor have shown, for the whole run.
Genre genreDuTerminal = Genre::inconnu;

// Whether the terminal has once left the question about its cursor
// unanswered: it is then asked only where the rows depend on the answer.
bool sansReponse = false;

// The most characters that the line has held since it began: where it
// holds fewer at Enter, rows were cleared from a column on.
std::size_t plusLongue = 0;

// The rows between the cursor and the start of the line, at a new width.
// Where the two kinds of terminal would differ by rows, the terminal is
// asked where its cursor is; and where they would differ by columns only,
// while its kind is not known: at a later size its answer may fit both
// kinds, and only the kind tells the rows then. `ecran` is set to the row
// of the screen where it says its cursor is, when it answers. Nothing where
// the answer fits both kinds and none has told the kind yet.
std::optional<int> rangsAuDebut(Touches& touches, Place gardee, Place repliee, int colonnes, std::optional<int>& ecran)
{
    const bool pourLeGenre =
        genreDuTerminal == Genre::inconnu && !sansReponse && genresDistincts(gardee, repliee, colonnes);
    if (!rangsAmbigus(gardee, repliee) && !pourLeGenre)
        return gardee.rang;
    envoyerAuTerminal(questionDePosition);
    const std::optional<Place> position = attendreLaPosition(touches, attenteDeLaPosition);
    if (position)
        ecran = position->rang;
    else
        sansReponse = true;
    return rangsJusquAuDebut(gardee, repliee, colonnes, position, genreDuTerminal);
}

// Clears the screen from the start of the row where the cursor is. From the
// top left corner, clearing to the end of the screen is clearing the whole
// screen, which some terminals (tmux) keep in their history and show again
// when the width grows: so that row's first column is cleared last, on its
// own, where the terminal can.
// `premiereColonne` false leaves that column as it is, for a character
// about to be written there.
void effacerDepuisLeDebut(EditLine* e, bool premiereColonne = true)
{
    envoyerAuTerminal("\r");
    const bool aDroite = libedit.el_set(e, EL_ECHOTC, "-s", "nd", nullptr) == 0;
    libedit.el_set(e, EL_ECHOTC, "-s", "cd", nullptr);
    envoyerAuTerminal("\r");
    if (aDroite && premiereColonne)
        libedit.el_set(e, EL_ECHOTC, "-s", "ce", nullptr);
}

// The bytes of `texte` from `debut` on, as the editor writes them at
// `colonnes` columns, when each character of `texte` is printable and one
// column wide, or, for the whole line (`debut` 0), two: a wide letter that
// does not fit at a row's end goes to the next, after a blank written in
// its place. Nothing otherwise: only then is `debut` a count of columns too.
std::optional<std::string> octetsDeLaFin(std::wstring_view texte, std::size_t debut, int colonnes)
{
    std::string octets;
    std::mbstate_t etat{};
    char caractere[MB_LEN_MAX];
    int colonne = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const int l = largeur(texte[i]);
        if (std::iswprint(static_cast<wint_t>(texte[i])) == 0 || l < 1 || l > (debut == 0 ? std::min(2, colonnes) : 1))
            return std::nullopt;
        const std::size_t n = std::wcrtomb(caractere, texte[i], &etat);
        if (n == static_cast<std::size_t>(-1))
            return std::nullopt;
        if (colonne + l > colonnes) {
            octets.append(static_cast<std::size_t>(colonnes - colonne), ' ');
            colonne = 0;
        }
        colonne = (colonne + l) % colonnes;
        if (i >= debut)
            octets.append(caractere, n);
    }
    return octets;
}

// Writes `octets`, the characters of `texte` from `debut` on, from the start
// of the row where the cursor is, every one of them, blanks included: a
// terminal that rewraps joins a row to the next only where a character was
// written into its last column, and libedit, drawing a line anew, leaves a
// blank at a row's end unwritten. Text that fills its last row exactly is
// taken to the start of the next one, as the editor does. Then the cursor
// goes to `place`, counted from that row, and libedit draws the whole line
// where nothing is seen, and so takes it as drawn.
void ecrireLaFin(EditLine* e, std::wstring_view texte, std::size_t debut, const std::string& octets, Place place,
                 int colonnes, std::FILE* sortie, std::FILE* nulPart)
{
    envoyerAuTerminal(octets);
    const Place fin = placeDuCurseur(texte.substr(debut), texte.size() - debut, colonnes);
    if (fin.colonne == 0 && fin.rang > 0)
        envoyerAuTerminal(" \r");
    // In a line taller than the window, the cursor stops on the top row,
    // where libedit, which shows such a line's last rows, puts it: taken
    // further up, some terminals (tmux) scroll the screen down.
    int hauteur = 0;
    int rangs = fin.rang - place.rang;
    if (libedit.el_get(e, EL_GETTC, "li", &hauteur) == 0 && hauteur > 0)
        rangs = std::min(rangs, hauteur - 1);
    for (; rangs > 0; --rangs)
        libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    envoyerAuTerminal("\r");
    for (int c = 0; c < place.colonne; ++c)
        libedit.el_set(e, EL_ECHOTC, "-s", "nd", nullptr);
    envoyerAuTerminal();
    libedit.el_set(e, EL_SETFP, 1, nulPart);
    libedit.el_set(e, EL_REFRESH);
    libedit.el_set(e, EL_SETFP, 1, sortie);
}

// A new window size: the line is drawn again, at the new width, from where
// it starts. Rows and columns are counted on the screen, as libedit lays the
// line out, from where it last drew it.
//
// A terminal that rewraps keeps its cursor on the same row of the screen:
// made narrower, a line that started near the top has its first rows pushed
// above the screen, into the terminal's history, where no cursor movement
// reaches. Those rows already hold the line's first characters, rewrapped to
// the new width: they are left as they are, and only the rest is written,
// from the top row on, so that the terminal, made wider again, joins them
// into one line.
void redessiner(EditLine* e, Touches& touches, std::FILE* nulPart)
{
    int avant = 0;
    const LineInfoW* ligne = libedit.el_wline(e);
    const char* monter = nullptr;
    int cache = 0;  // the line's rows above the screen
    bool audessus = rangsAuDessus > 0;  // and those that no write joins
    int apres = 0;
    int hauteur = 0;
    bool compte = false;  // the cursor taken to the line's start
    const std::wstring_view texte(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
    Place place;
    // The new width is the one that libedit takes: should the window change
    // again meanwhile, the next redraw starts from the width drawn at.
    const bool avantConnu = libedit.el_get(e, EL_GETTC, "co", &avant) == 0 && avant > 0;
    libedit.el_resize(e);
    if (rangsPerimes && libedit.el_get(e, EL_GETTC, "co", &apres) == 0 && apres > 0 &&
        libedit.el_get(e, EL_GETTC, "li", &hauteur) == 0 && placeDuCurseur(texte, texte.size(), apres).rang < hauteur) {
        effacerLEcran(e, nulPart);
        return;
    }
    if (avantConnu && libedit.el_get(e, EL_GETTC, "co", &apres) == 0 && apres > 0 &&
        libedit.el_get(e, EL_GETTC, "up", &monter) == 0 && monter != nullptr && *monter != '\0') {
        compte = true;
        const auto curseur = static_cast<std::size_t>(ligne->cursor - ligne->buffer);
        std::optional<int> ecran;
        const std::optional<int> rangsConnus = rangsAuDebut(touches, placeDuCurseur(texte, curseur, avant),
                                                            placeRepliee(texte, curseur, avant, apres), apres, ecran);
        // Where the line starts cannot be told: it is drawn from the top
        // row of a cleared screen, as Ctrl-L draws it, right on either kind.
        if (!rangsConnus) {
            effacerLEcran(e, nulPart);
            return;
        }
        int rangs = *rangsConnus;
        place = placeDuCurseur(texte, curseur, apres);
        // The rows that the terminal counts are the editor's, when each
        // character takes a column: its cursor may only be left at the end
        // of the row above, where the text fills its rows exactly.
        const bool auBout = place.colonne == 0 && place.rang == rangs + 1;
        audessus = audessus || (ecran && rangs > *ecran);
        if (ecran && rangs > *ecran && (place.rang == rangs || auBout)) {
            cache = rangs - *ecran;
            rangs = *ecran;
        }
        for (; rangs > 0; --rangs)
            libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    }
    const std::size_t debut = static_cast<std::size_t>(cache) * static_cast<std::size_t>(apres);
    std::FILE* sortie = nullptr;
    std::optional<std::string> octets;
    if (compte && debut <= texte.size() && nulPart != nullptr && libedit.el_get(e, EL_GETFP, 1, &sortie) == 0)
        octets = octetsDeLaFin(texte, debut, apres);
    if (octets) {
        // The row where the line starts is cleared from its first column,
        // and the terminal no longer joins it to the row above: tmux,
        // pushing the line's first row into its history with the cursor
        // on it, shows the cursor at the top left corner, where the line
        // is then drawn whole, under a row of its own. A row whose start
        // is pushed into the history keeps it, so that the terminal still
        // joins them.
        effacerDepuisLeDebut(e, cache == 0);
        ecrireLaFin(e, texte, debut, *octets, {place.rang - cache, place.colonne}, apres, sortie, nulPart);
        rangsAuDessus = cache;
        return;
    }
    effacerDepuisLeDebut(e);
    libedit.el_set(e, EL_REFRESH);
    rangsAuDessus = 0;
    rangsPerimes = rangsPerimes || audessus;
}

// The whole line drawn from the screen's top row, which the line fills
// from there: the cursor is taken up as far as it goes, the screen cleared,
// the top row from its first column, so that the terminal no longer joins
// it to the rows above.
// The whole line, from the first column of the cursor's row: written by
// the program where its characters allow (octetsDeLaFin), drawn by libedit
// otherwise.
void ecrireTouteLaLigne(EditLine* e, std::FILE* nulPart)
{
    int colonnes = 0;
    std::FILE* sortie = nullptr;
    const LineInfoW* ligne = libedit.el_wline(e);
    const std::wstring_view texte(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
    if (libedit.el_get(e, EL_GETTC, "co", &colonnes) == 0 && colonnes > 0 && nulPart != nullptr &&
        libedit.el_get(e, EL_GETFP, 1, &sortie) == 0) {
        if (const std::optional<std::string> octets = octetsDeLaFin(texte, 0, colonnes)) {
            const auto curseur = static_cast<std::size_t>(ligne->cursor - ligne->buffer);
            ecrireLaFin(e, texte, 0, *octets, placeDuCurseur(texte, curseur, colonnes), colonnes, sortie, nulPart);
            return;
        }
    }
    libedit.el_set(e, EL_REFRESH);
}

void redessinerDuHaut(EditLine* e, int hauteur, std::FILE* nulPart)
{
    for (int i = 0; i < hauteur; ++i)
        libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    effacerDepuisLeDebut(e);
    ecrireTouteLaLigne(e, nulPart);
}

}  // namespace

void nouvelleLigne()
{
    rangsAuDessus = 0;
    rangsPerimes = false;
    plusLongue = 0;
}

void noterLaLongueur(EditLine* e)
{
    const LineInfoW* ligne = libedit.el_wline(e);
    plusLongue = std::max(plusLongue, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
}

// Where what a terminal that rewraps (tmux) holds of the line may not be
// what it shows, the line handed over is written again, from the first
// column of its first row, cleared from there: the terminal then holds it
// as one line of that text alone. For it keeps, for a row that the editor
// cleared from a column on, the width that its text once had, and made
// narrower later, rewrapped those blanks as text, a blank row under the
// answer: a line that held more characters while edited. And the editor,
// drawing an edit anew, leaves unwritten the blanks at the line's end that
// it takes as already there, which the terminal then does not hold: a line
// that ends with a blank. Nothing where a row of the line is above the
// screen.
void apresLEntree(EditLine* e)
{
    const LineInfoW* ligne = libedit.el_wline(e);
    std::wstring_view texte(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
    if (!texte.empty() && texte.back() == L'\n')
        texte.remove_suffix(1);
    int colonnes = 0;
    int hauteur = 0;
    const bool aRefaire = texte.size() < plusLongue || (!texte.empty() && estBlanc(static_cast<int>(texte.back())));
    if (!aRefaire || rangsAuDessus > 0 || libedit.el_get(e, EL_GETTC, "co", &colonnes) != 0 ||
        colonnes <= 0 || libedit.el_get(e, EL_GETTC, "li", &hauteur) != 0 || hauteur <= 0)
        return;
    const std::optional<std::string> octets = octetsDeLaFin(texte, 0, colonnes);
    const Place fin = placeDuCurseur(texte, texte.size(), colonnes);
    // The cursor is on the row under the line, which must all be on the
    // screen above it.
    if (!octets || fin.rang + 2 > hauteur)
        return;
    for (int r = 0; r <= fin.rang; ++r)
        libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    effacerDepuisLeDebut(e);
    envoyerAuTerminal(*octets);
    envoyerAuTerminal(fin.colonne == 0 && fin.rang > 0 ? " \r\n" : "\r\n");
}

void garderLeCurseurVisible(EditLine* e, std::FILE* nulPart)
{
    int colonnes = 0;
    int hauteur = 0;
    if (libedit.el_get(e, EL_GETTC, "co", &colonnes) != 0 || colonnes <= 0 ||
        libedit.el_get(e, EL_GETTC, "li", &hauteur) != 0 || hauteur <= 0)
        return;
    const LineInfoW* ligne = libedit.el_wline(e);
    const std::wstring_view texte(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
    const auto curseur = static_cast<std::size_t>(ligne->cursor - ligne->buffer);
    const int rangees = placeDuCurseur(texte, texte.size(), colonnes).rang + 1;
    rangsAuDessus = std::max(rangsAuDessus, rangees - hauteur);
    if (rangees > hauteur || placeDuCurseur(texte, curseur, colonnes).rang >= rangsAuDessus)
        return;
    redessinerDuHaut(e, hauteur, nulPart);
    rangsAuDessus = 0;
    rangsPerimes = true;
}

void effacerLEcran(EditLine* e, std::FILE* nulPart)
{
    rangsAuDessus = 0;
    rangsPerimes = false;
    // As libedit clears: the capability that does it, or the cursor home
    // and the screen cleared from there.
    if (libedit.el_set(e, EL_ECHOTC, "-s", "cl", nullptr) != 0) {
        libedit.el_set(e, EL_ECHOTC, "-s", "ho", nullptr);
        libedit.el_set(e, EL_ECHOTC, "-s", "cd", nullptr);
    }
    ecrireTouteLaLigne(e, nulPart);
}

// A line that fills its rows exactly, the cursor at its end on the row
// below: a terminal that rewraps (tmux) holds that row as part of the line
// only while the row above wraps onto it. libedit, erasing what was on that
// row (Ctrl-W, Backspace, Ctrl-K), clears it from its first column, and tmux
// then holds the row as a line of its own, which it no longer joins to the
// text when the width changes: the cursor came to rest on a row of its own
// while the redraw counted it at the end of the text. The text's last
// character is written again, and a blank after it on the row below, so
// that the row above wraps onto it once more. A terminal that leaves its
// text shows the same.
void rejoindreLaFin(EditLine* e)
{
    const LineInfoW* ligne = libedit.el_wline(e);
    if (ligne->cursor != ligne->lastchar || ligne->lastchar == ligne->buffer)
        return;
    int colonnes = 0;
    int marges = 0;
    const char* monter = nullptr;
    const char* aDroite = nullptr;
    if (libedit.el_get(e, EL_GETTC, "co", &colonnes) != 0 || colonnes <= 0 ||
        libedit.el_get(e, EL_GETTC, "am", &marges) != 0 || marges == 0 ||
        libedit.el_get(e, EL_GETTC, "up", &monter) != 0 || monter == nullptr || *monter == '\0' ||
        libedit.el_get(e, EL_GETTC, "nd", &aDroite) != 0 || aDroite == nullptr || *aDroite == '\0')
        return;
    const std::wstring_view texte(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
    const wchar_t dernier = texte.back();
    const int l = largeur(dernier);
    if (l < 1 || std::iswprint(static_cast<wint_t>(dernier)) == 0)
        return;
    const Place fin = placeDuCurseur(texte, texte.size(), colonnes);
    if (fin.colonne != 0 || fin.rang == 0 ||
        placeDuCurseur(texte, texte.size() - 1, colonnes) != Place{fin.rang - 1, colonnes - l})
        return;
    char octets[MB_LEN_MAX];
    std::mbstate_t etat{};
    const std::size_t n = std::wcrtomb(octets, dernier, &etat);
    if (n == static_cast<std::size_t>(-1))
        return;
    libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    envoyerAuTerminal("\r");
    for (int c = 0; c < colonnes - l; ++c)
        libedit.el_set(e, EL_ECHOTC, "-s", "nd", nullptr);
    envoyerAuTerminal(std::string_view(octets, n));
    envoyerAuTerminal(" \r");
}

// Continued after a stop that the program took, the editor still believes
// its mode set: it leaves it, takes it again, and draws the line anew on
// the row where the shell left the cursor, over the keys that the terminal
// echoed meanwhile, which it takes as typed. In the background, setting
// the mode stops the program until it is in the foreground again. A bare
// SIGCONT changed nothing on the screen: the line stays as it is.
void redessinerApresUnSignal(EditLine* e, Touches& touches, std::FILE* nulPart)
{
    if (estRedimensionne())
        redessiner(e, touches, nulPart);
    if (estReprisApresUnArret()) {
        libedit.el_set(e, EL_PREP_TERM, 0);
        libedit.el_set(e, EL_PREP_TERM, 1);
        effacerDepuisLeDebut(e);
        libedit.el_set(e, EL_REFRESH);
        rangsAuDessus = 0;
    }
}

// libedit, having drawn the rows below the cursor's, goes up to it in the
// column where it stopped, then moves right by a few columns by writing
// again the characters that it holds there. Where that column is the second
// half of a wide letter, that half writes nothing and the characters after
// it land a column early, over the letter. The row is written again from
// its start up to the cursor, which ends where libedit counts it.
void refaireLeRangDuCurseur(EditLine* e)
{
    int colonnes = 0;
    if (libedit.el_get(e, EL_GETTC, "co", &colonnes) != 0 || colonnes <= 0)
        return;
    const LineInfoW* ligne = libedit.el_wline(e);
    const std::wstring_view texte(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
    const auto curseur = static_cast<std::size_t>(ligne->cursor - ligne->buffer);
    const Place place = placeDuCurseur(texte, curseur, colonnes);
    const int fin = placeDuCurseur(texte, texte.size(), colonnes).rang;
    // In a line taller than the window, the cursor's row may be above the
    // top row, the cursor shown on the top row, which holds a later one.
    int hauteur = 0;
    if (place.colonne == 0 || fin <= place.rang || libedit.el_get(e, EL_GETTC, "li", &hauteur) != 0 ||
        fin - place.rang >= hauteur)
        return;
    std::size_t debut = curseur;
    while (debut > 0 && placeDuCurseur(texte, debut - 1, colonnes).rang == place.rang)
        --debut;
    std::string octets = "\r";
    bool large = false;
    std::mbstate_t etat{};
    char caractere[MB_LEN_MAX];
    for (std::size_t i = debut; i < curseur; ++i) {
        const int l = largeur(texte[i]);
        const std::size_t n = std::wcrtomb(caractere, texte[i], &etat);
        if (std::iswprint(static_cast<wint_t>(texte[i])) == 0 || l < 1 || n == static_cast<std::size_t>(-1))
            return;
        large = large || l > 1;
        octets.append(caractere, n);
    }
    if (large)
        envoyerAuTerminal(octets);
}
