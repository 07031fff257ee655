// The answers typed at a POSIX terminal, when standard input and standard
// output are both terminals: each on a line edited by libedit, with the
// lines typed earlier in the run recalled by the arrows, and handed to the
// reader as if they had come from standard input. The terminal is given back
// exactly as it was found after every line. Every call to libedit is in this
// file, through a table of its functions: the library is loaded only here,
// when a person edits at a terminal, so that a run in a pipe or from the
// command line never pays for loading it.

#include "console.hpp"
#include "garde.hpp"
#include "touches.hpp"

#include <dlfcn.h>
#include <histedit.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono_literals;

// The functions of libedit that the editor calls, found once in the library
// that the headers describe (its soname, DUREES_LIBEDIT).
struct Libedit {
    decltype(&::el_init) el_init;
    decltype(&::el_end) el_end;
    decltype(&::el_gets) el_gets;
    decltype(&::el_set) el_set;
    decltype(&::el_get) el_get;
    decltype(&::el_line) el_line;
    decltype(&::el_wline) el_wline;
    decltype(&::el_cursor) el_cursor;
    decltype(&::el_deletestr) el_deletestr;
    decltype(&::el_resize) el_resize;
    decltype(&::history_init) history_init;
    decltype(&::history_end) history_end;
    decltype(&::history) history;
};
Libedit libedit{};

// A function of the library, or nullptr. It is looked up as the dynamic
// linker would have bound it: a library loaded first (LD_PRELOAD) may stand
// in for libedit's own, as for any other library.
template <typename Fonction>
bool trouver(const char* nom, Fonction& fonction)
{
    void* const symbole = dlsym(RTLD_DEFAULT, nom);
    static_assert(sizeof symbole == sizeof fonction);
    std::memcpy(&fonction, &symbole, sizeof fonction);
    return symbole != nullptr;
}

// Loads libedit and finds its functions. False, having said why on standard
// error, when it cannot: the answers are then typed in the terminal's own
// line mode, without the arrows.
bool chargerLibedit()
{
    void* const bibliotheque = dlopen(DUREES_LIBEDIT, RTLD_NOW | RTLD_GLOBAL);
    const bool trouvee = bibliotheque != nullptr && trouver("el_init", libedit.el_init) &&
                         trouver("el_end", libedit.el_end) &&
                         trouver("el_gets", libedit.el_gets) &&
                         trouver("el_set", libedit.el_set) &&
                         trouver("el_get", libedit.el_get) &&
                         trouver("el_line", libedit.el_line) &&
                         trouver("el_wline", libedit.el_wline) &&
                         trouver("el_cursor", libedit.el_cursor) &&
                         trouver("el_deletestr", libedit.el_deletestr) &&
                         trouver("el_resize", libedit.el_resize) &&
                         trouver("history_init", libedit.history_init) &&
                         trouver("history_end", libedit.history_end) &&
                         trouver("history", libedit.history);
    if (trouvee)
        return true;
    // What the loader says (a file too short, a version or a function
    // missing), taken before dlclose, which may say something else.
    const char* const raison = dlerror();
    const std::string pourquoi = raison != nullptr ? std::string(" (") + raison + ")" : std::string();
    if (bibliotheque != nullptr)
        dlclose(bibliotheque);
    ecrireErreur("la bibliothèque " DUREES_LIBEDIT " ne peut pas être chargée" + pourquoi +
                 " : les réponses se tapent sans édition (ni flèches, ni rappel des lignes)");
    return false;
}

EditLine* editeur = nullptr;
History* historique = nullptr;
// Where libedit's own complaints go: /dev/null.
std::FILE* silence = nullptr;
// What the editor's last line still holds for the reader. It points into the
// editor's own buffer, which stays valid until the next el_gets.
std::string_view resteDeLigne;
// Set when the editor ends a line for an end of input typed: libedit's
// el_gets then gives no line and a count of 0, as it does when it cannot set
// the terminal (an orphaned process group), which is no end at all.
bool finTapee = false;

// Whether standard input can be read within `delai`.
bool pret(std::chrono::milliseconds delai)
{
    using horloge = std::chrono::steady_clock;
    const auto limite = horloge::now() + delai;
    for (;;) {
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - horloge::now());
        const int n = poll(&entree, 1, static_cast<int>(std::max(reste, std::chrono::milliseconds::zero()).count()));
        if (n >= 0 || errno != EINTR)
            return n > 0;
    }
}

void attendreUneTouche();

// The keys, as the editor reads them: those typed while a line was edited
// that the editor had not read when the line ended come first.
Touches touches{{attendreUneTouche, pret, [](char* tampon, std::size_t taille) {
                     return read(STDIN_FILENO, tampon, taille);
                 }},
                 {},
                 0};

// How long a terminal may take to say where its cursor is, at a new size. A
// terminal that never answers costs this, once for each new size.
constexpr auto attenteDeLaPosition = 300ms;

// The rows between the cursor and the start of the line, at a new width.
// Where the two kinds of terminal would differ by rows, the terminal is
// asked where its cursor is. `ecran` is set to the row of the screen where
// it says its cursor is, when it answers.
int rangsAuDebut(Place gardee, Place repliee, int colonnes, std::optional<int>& ecran)
{
    if (gardee.rang == repliee.rang)
        return gardee.rang;
    std::fflush(stdout);
    const bool demande = envoyer(stdout, questionDePosition);
    const std::optional<Place> position = demande ? attendreLaPosition(touches, attenteDeLaPosition) : std::nullopt;
    if (position)
        ecran = position->rang;
    return rangsJusquAuDebut(gardee, repliee, colonnes, position);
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
    std::fputc('\r', stdout);
    const bool aDroite = libedit.el_set(e, EL_ECHOTC, "-s", "nd", nullptr) == 0;
    libedit.el_set(e, EL_ECHOTC, "-s", "cd", nullptr);
    std::fputc('\r', stdout);
    if (aDroite && premiereColonne)
        libedit.el_set(e, EL_ECHOTC, "-s", "ce", nullptr);
}

// The characters of `texte` from `debut` on, written as the editor writes
// them, when each is printable and one column wide (false, and nothing
// written, otherwise). Text that fills its last row exactly is taken to the
// start of the next one, as the editor does.
bool ecrireLaFin(std::wstring_view texte, std::size_t debut, int colonnes)
{
    std::string octets;
    std::mbstate_t etat{};
    char caractere[MB_LEN_MAX];
    for (std::size_t i = debut; i < texte.size(); ++i) {
        if (largeur(texte[i]) != 1 || std::iswprint(static_cast<wint_t>(texte[i])) == 0)
            return false;
        const std::size_t n = std::wcrtomb(caractere, texte[i], &etat);
        if (n == static_cast<std::size_t>(-1))
            return false;
        octets.append(caractere, n);
    }
    std::fwrite(octets.data(), 1, octets.size(), stdout);
    if (texte.size() > debut && (texte.size() - debut) % static_cast<std::size_t>(colonnes) == 0)
        std::fputs(" \r", stdout);
    return true;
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
// into one line. libedit draws the whole line where nothing is seen, and so
// takes it as drawn.
void redessiner(EditLine* e)
{
    int avant = 0;
    winsize taille{};
    const LineInfoW* ligne = libedit.el_wline(e);
    const char* monter = nullptr;
    int cache = 0;  // the line's rows above the screen
    int apres = 0;
    std::wstring_view texte;
    Place place;
    if (libedit.el_get(e, EL_GETTC, "co", &avant) == 0 && avant > 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &taille) == 0 &&
        taille.ws_col > 0 && libedit.el_get(e, EL_GETTC, "up", &monter) == 0 && monter != nullptr && *monter != '\0') {
        apres = taille.ws_col;
        texte = std::wstring_view(ligne->buffer, static_cast<std::size_t>(ligne->lastchar - ligne->buffer));
        const auto curseur = static_cast<std::size_t>(ligne->cursor - ligne->buffer);
        std::optional<int> ecran;
        int rangs = rangsAuDebut(placeDuCurseur(texte, curseur, avant), placeRepliee(texte, curseur, avant, apres),
                                 apres, ecran);
        place = placeDuCurseur(texte, curseur, apres);
        // The rows that the terminal counts are the editor's, when each
        // character takes a column: its cursor may only be left at the end
        // of the row above, where the text fills its rows exactly.
        const bool auBout = place.colonne == 0 && place.rang == rangs + 1;
        if (ecran && rangs > *ecran && (place.rang == rangs || auBout)) {
            cache = rangs - *ecran;
            rangs = *ecran;
        }
        for (; rangs > 0; --rangs)
            libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    }
    const std::size_t debut = static_cast<std::size_t>(cache) * static_cast<std::size_t>(apres);
    if (cache > 0 && debut <= texte.size()) {
        effacerDepuisLeDebut(e, false);
        std::FILE* sortie = nullptr;
        if (libedit.el_get(e, EL_GETFP, 1, &sortie) == 0 && silence != nullptr && ecrireLaFin(texte, debut, apres)) {
            const auto fin = static_cast<int>((texte.size() - debut) / static_cast<std::size_t>(apres));
            for (int r = fin; r > place.rang - cache; --r)
                libedit.el_set(e, EL_ECHOTC, "-s", "up", nullptr);
            std::fputc('\r', stdout);
            for (int c = 0; c < place.colonne; ++c)
                libedit.el_set(e, EL_ECHOTC, "-s", "nd", nullptr);
            std::fflush(stdout);
            libedit.el_resize(e);
            libedit.el_set(e, EL_SETFP, 1, silence);
            libedit.el_set(e, EL_REFRESH);
            libedit.el_set(e, EL_SETFP, 1, sortie);
            return;
        }
    }
    effacerDepuisLeDebut(e);
    libedit.el_resize(e);
    libedit.el_set(e, EL_REFRESH);
}

// Acts on what the handlers noted. Continued after a stop, the editor still
// believes its mode set: it leaves it, takes it again, and draws the line
// anew.
void suivre(EditLine* e)
{
    if (estRedimensionne())
        redessiner(e);
    if (estRepris()) {
        libedit.el_set(e, EL_PREP_TERM, 0);
        libedit.el_set(e, EL_PREP_TERM, 1);
        libedit.el_set(e, EL_REFRESH);
    }
}

// Waits until a key can be read. SIGCONT and SIGWINCH are let in only
// during ppoll, which a signal always ends, whatever SA_RESTART says: so
// none is noted without being acted on before the next key. In the
// background the wait is left to read, which stops the program or fails.
void attendreUneTouche()
{
    sigset_t suivis;
    sigset_t masque;
    sigemptyset(&suivis);
    sigaddset(&suivis, SIGCONT);
    sigaddset(&suivis, SIGWINCH);
    sigprocmask(SIG_BLOCK, &suivis, &masque);
    for (;;) {
        suivre(editeur);
        if (tcgetpgrp(STDIN_FILENO) != getpgrp())
            break;
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&entree, 1, nullptr, &masque) >= 0 || errno != EINTR)
            break;
    }
    // A signal that came with the key is taken before the key.
    sigprocmask(SIG_SETMASK, &masque, nullptr);
    suivre(editeur);
}

// The editor's reader: one character, decoded in the person's locale. In
// the editor's mode a read of 0 bytes is no key typed: the terminal has hung
// up, and the line fails as a read at a terminal gone away does (EIO).
int lireUnCaractere(EditLine*, wchar_t* caractere)
{
    const int lu = lireCaractere(touches, *caractere);
    if (lu == 0)
        errno = EIO;
    return lu == 0 ? -1 : lu;
}

// Ctrl-D on an empty line ends the input, with nothing written: the screen
// looks as after a line-mode read, and what follows starts on that line.
// Elsewhere it erases the character under the cursor, as libedit's own
// binding does. A NUL byte on an empty line ends the input too: an end of
// input typed in line mode just as the editor takes the terminal reaches it
// as that byte. Elsewhere a NUL does nothing.
unsigned char finDeLEntree(EditLine* e, int touche)
{
    const LineInfo* ligne = libedit.el_line(e);
    if (ligne->buffer == ligne->lastchar) {
        finTapee = true;
        return CC_EOF;
    }
    if (touche == '\0')
        return CC_NORM;
    if (ligne->cursor == ligne->lastchar)
        return CC_ERROR;
    libedit.el_cursor(e, 1);
    libedit.el_deletestr(e, 1);
    return CC_REFRESH;
}

const char* sansInvite(EditLine*)
{
    return "";
}

// A line with more than blanks, for the arrows to recall.
void retenir(std::string_view ligne)
{
    if (ligne.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos)
        return;
    HistEvent evenement;
    libedit.history(historique, &evenement, H_ENTER, std::string(ligne).c_str());
}

// The reading side of the edited input: one edited line at a time, handed to
// the reader as if it had come from standard input. 0 at the end of input
// (Ctrl-D on an empty line), -1 with errno when the terminal fails, cannot be
// set, or hangs up (EIO when nothing better is known).
ssize_t lireLigne(void*, char* tampon, std::size_t taille)
{
    if (resteDeLigne.empty()) {
        // What line mode holds already was typed ahead and echoed: whole
        // lines, or an end of input. It is taken as a line-mode read takes
        // it, before the editor's mode would turn an end of input into a NUL
        // byte. A line begun and not ended is not there yet: it goes on in
        // the editor.
        if (!aDesTouches(touches) && pret(0ms)) {
            const ssize_t lu = read(STDIN_FILENO, tampon, taille);
            if (lu > 0)
                retenir({tampon, static_cast<std::size_t>(lu)});
            return lu;
        }
        int longueur = 0;
        finTapee = false;
        const char* ligne = libedit.el_gets(editeur, &longueur);
        const int erreur = errno;
        // libedit leaves a terminal of its own making between lines.
        rendreLeTerminal();
        // Back in the person's settings: what the terminal holds now was
        // typed while the line was edited, and line mode has made one line
        // of it. It is kept for the editor.
        garderCeQuiAttend(touches);
        if (ligne == nullptr || longueur <= 0) {
            if (longueur == 0 && finTapee)
                return 0;
            // A terminal that failed, went away or could not be set: the
            // read failed, whatever libedit left in errno.
            errno = erreur != 0 ? erreur : EIO;
            return -1;
        }
        resteDeLigne = std::string_view(ligne, static_cast<std::size_t>(longueur));
        retenir(resteDeLigne);
    }
    const std::size_t n = std::min(taille, resteDeLigne.size());
    std::memcpy(tampon, resteDeLigne.data(), n);
    resteDeLigne.remove_prefix(n);
    return static_cast<ssize_t>(n);
}

// A set-up that failed: the terminal is given back, since el_init has set
// one of its own making, then the editor, its history and its stream for
// complaints are let go. The editor is first told not to edit, so that
// el_end leaves the terminal alone: it would set it with TCSAFLUSH, and the
// answers typed ahead would be lost.
std::FILE* abandonner()
{
    rendreLeTerminal();
    if (editeur != nullptr) {
        libedit.el_set(editeur, EL_EDITMODE, 0);
        libedit.el_end(editeur);
    }
    if (historique != nullptr)
        libedit.history_end(historique);
    if (silence != nullptr)
        std::fclose(silence);
    editeur = nullptr;
    historique = nullptr;
    silence = nullptr;
    return nullptr;
}

// The edited input, or nullptr when libedit cannot be set up.
std::FILE* ouvrirLEditeur()
{
    // Keys are decoded, and shown, in the character set of the person's
    // locale: "é" is then one character at a UTF-8 terminal. Only that
    // category is taken, and only here, since nothing else in the program
    // depends on the locale: a run without the editor keeps the C locale.
    if (!chargerLibedit())
        return nullptr;
    std::setlocale(LC_CTYPE, "");
    historique = libedit.history_init();
    // libedit's own complaints (an unknown TERM, say) stay off the screen:
    // it then edits as on a dumb terminal, and standard error is for the
    // program's own message.
    silence = std::fopen("/dev/null", "w");
    editeur = libedit.el_init("durees", stdin, stdout, silence != nullptr ? silence : stderr);
    if (historique == nullptr || editeur == nullptr)
        return abandonner();
    HistEvent evenement;
    libedit.history(historique, &evenement, H_SETSIZE, 1000);
    libedit.el_set(editeur, EL_EDITOR, "emacs");
    libedit.el_set(editeur, EL_PROMPT, sansInvite);
    libedit.el_set(editeur, EL_HIST, libedit.history, historique);
    libedit.el_set(editeur, EL_GETCFN, lireUnCaractere);
    libedit.el_set(editeur, EL_ADDFN, "durees-fin", "end of input on an empty line", finDeLEntree);
    libedit.el_set(editeur, EL_BIND, "^D", "durees-fin", nullptr);
    libedit.el_set(editeur, EL_BIND, "^@", "durees-fin", nullptr);
    // The bindings that a person expects from other line editors: Ctrl-W
    // erases the word before the cursor, Ctrl-U everything before it.
    libedit.el_set(editeur, EL_BIND, "^W", "ed-delete-prev-word", nullptr);
    libedit.el_set(editeur, EL_BIND, "^U", "vi-kill-line-prev", nullptr);
    // Home, End and Delete as the Linux console and rxvt send them, whatever
    // the terminal description says.
    libedit.el_set(editeur, EL_BIND, "\\e[1~", "ed-move-to-beg", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[7~", "ed-move-to-beg", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[4~", "ed-move-to-end", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[8~", "ed-move-to-end", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[3~", "ed-delete-next-char", nullptr);
    // el_init sets a terminal of its own making: the lines written before
    // the first answer is edited show in the person's own settings.
    rendreLeTerminal();
    std::FILE* const edite = fopencookie(nullptr, "r", {lireLigne, nullptr, nullptr, nullptr});
    return edite != nullptr ? edite : abandonner();
}

}  // namespace

std::FILE* entreeConsole()
{
    if (!aUnTerminal())
        return stdin;
    static std::FILE* const edite = ouvrirLEditeur();
    return edite != nullptr ? edite : stdin;
}
