// The console on a POSIX host. When standard input and standard output are
// both terminals, answers are typed on a line edited by libedit, with the
// lines typed earlier in the run recalled by the arrows, and the run ends
// with a pause; the terminal is given back exactly as it was found after
// every line, at the end, and whenever a signal ends or stops the program.
// Anywhere else (a pipe, a file, one side redirected) input is standard
// input as it comes and there is no pause.
//
// The signals are the program's own business: libedit is not told to handle
// them, since it would hand each one on to the whole process group, a
// parent that started the program included. A signal that was ignored when
// the program started stays ignored.

#include "console.hpp"

#include <histedit.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

// The terminal's settings as the program found them, and the pause's.
termios reglagesSauves;
termios reglagesDeLaPause;

// What the handlers read. The settings are reached through atomic pointers,
// stored once the structure they point to is complete: the settings to give
// back, set once for the run; while the pause waits, the settings to take
// again after a stop.
std::atomic<const termios*> aRendre{nullptr};
std::atomic<const termios*> aReprendre{nullptr};
// Noted by the handlers for the editor, which acts on them between two keys:
// the program was continued, the window changed size.
std::atomic<bool> repris{false};
std::atomic<bool> redimensionne{false};
static_assert(std::atomic<const termios*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

EditLine* editeur = nullptr;
History* historique = nullptr;
// What the editor's last line still holds for the reader. It points into the
// editor's own buffer, which stays valid until the next el_gets.
std::string_view resteDeLigne;
// Keys typed while a line was edited that the editor had not read when the
// line ended: they go to the editor first, and show as they are taken.
std::string touchesEnAttente;

// Safe in a handler: one system call, on settings complete before any
// handler was set.
void rendreLeTerminal()
{
    tcsetattr(STDIN_FILENO, TCSANOW, aRendre.load(std::memory_order_acquire));
}

void traiter(int signal, void (*traitant)(int), int drapeaux)
{
    struct sigaction action {};
    action.sa_handler = traitant;
    action.sa_flags = drapeaux;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// A parent that ignores a signal (a script's trap, nohup) means the program
// to keep it ignored: then no handler is set.
void traiterSaufIgnore(int signal, void (*traitant)(int), int drapeaux)
{
    struct sigaction actuelle {};
    if (sigaction(signal, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_IGN)
        return;
    traiter(signal, traitant, drapeaux);
}

extern "C" void restaurerEtTerminer(int signal)
{
    // Installed with SA_RESETHAND: raised again, the signal ends the program
    // as it would have ended without a handler, and reaches nobody else.
    rendreLeTerminal();
    raise(signal);
}

extern "C" void restaurerEtSArreter(int)
{
    const int erreur = errno;
    rendreLeTerminal();
    traiter(SIGTSTP, SIG_DFL, 0);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Here again after SIGCONT, whose handler has set the pause's settings
    // again, or noted for the editor that it must set its own.
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    traiter(SIGTSTP, restaurerEtSArreter, SA_RESTART);
    errno = erreur;
}

extern "C" void reprendre(int)
{
    const int erreur = errno;
    if (const termios* mode = aReprendre.load(std::memory_order_acquire))
        tcsetattr(STDIN_FILENO, TCSANOW, mode);
    repris = true;
    errno = erreur;
}

extern "C" void noterLaTaille(int)
{
    redimensionne = true;
}

// For the whole run: whatever ends or stops the program gives the terminal
// back first. SA_RESTART, so that no read or write of the dialogue fails for
// a stop or a new window size.
void garderLeTerminal()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        traiterSaufIgnore(signal, restaurerEtTerminer, static_cast<int>(SA_RESETHAND | SA_RESTART));
    traiterSaufIgnore(SIGTSTP, restaurerEtSArreter, SA_RESTART);
    traiter(SIGCONT, reprendre, SA_RESTART);
    traiter(SIGWINCH, noterLaTaille, SA_RESTART);
}

// Decided once, on the first call: whether both sides are terminals. If so,
// the settings of standard input's are kept, and guarded from then on.
bool aUnTerminal()
{
    // fileno rather than the descriptor numbers: a stream that has none (a
    // memory stream put in place of stdin) is no terminal.
    static const bool terminal = [] {
        if (isatty(fileno(stdin)) == 0 || isatty(fileno(stdout)) == 0 ||
            tcgetattr(STDIN_FILENO, &reglagesSauves) != 0)
            return false;
        aRendre.store(&reglagesSauves, std::memory_order_release);
        garderLeTerminal();
        return true;
    }();
    return terminal;
}

// Whether standard input can be read at once.
bool pret()
{
    pollfd entree{STDIN_FILENO, POLLIN, 0};
    return poll(&entree, 1, 0) > 0;
}

// A new window size: the line is drawn again, at the new width, from where
// it starts. That is where libedit last drew it, its rows counted at the old
// width, as on a terminal that leaves its text where it was when the width
// changes.
void redessiner(EditLine* e)
{
    int colonnes = 0;
    const LineInfo* ligne = el_line(e);
    if (el_get(e, EL_GETTC, "co", &colonnes) == 0 && colonnes > 0)
        for (auto rangs = (ligne->cursor - ligne->buffer) / colonnes; rangs > 0; --rangs)
            el_set(e, EL_ECHOTC, "-s", "up", nullptr);
    std::fputc('\r', stdout);
    el_set(e, EL_ECHOTC, "-s", "cd", nullptr);
    el_resize(e);
    el_set(e, EL_REFRESH);
}

// Acts on what the handlers noted. Continued after a stop, the editor still
// believes its mode set: it leaves it, takes it again, and draws the line
// anew.
void suivre(EditLine* e)
{
    if (redimensionne.exchange(false))
        redessiner(e);
    if (repris.exchange(false)) {
        el_set(e, EL_PREP_TERM, 0);
        el_set(e, EL_PREP_TERM, 1);
        el_set(e, EL_REFRESH);
    }
}

// Waits until a key can be read. SIGCONT and SIGWINCH are let in only
// during ppoll, which a signal always ends, whatever SA_RESTART says: so
// none is noted without being acted on before the next key. In the
// background the wait is left to read, which stops the program or fails.
void attendreUneTouche(EditLine* e)
{
    sigset_t suivis;
    sigset_t masque;
    sigemptyset(&suivis);
    sigaddset(&suivis, SIGCONT);
    sigaddset(&suivis, SIGWINCH);
    sigprocmask(SIG_BLOCK, &suivis, &masque);
    for (;;) {
        suivre(e);
        if (tcgetpgrp(STDIN_FILENO) != getpgrp())
            break;
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&entree, 1, nullptr, &masque) >= 0 || errno != EINTR)
            break;
    }
    // A signal that came with the key is taken before the key.
    sigprocmask(SIG_SETMASK, &masque, nullptr);
    suivre(e);
}

// One byte for the editor: 1, 0 at the end of input, -1 with errno.
int lireOctet(EditLine* e, char& octet)
{
    if (!touchesEnAttente.empty()) {
        octet = touchesEnAttente.front();
        touchesEnAttente.erase(0, 1);
        return 1;
    }
    attendreUneTouche(e);
    const ssize_t lu = read(STDIN_FILENO, &octet, 1);
    return lu < 0 ? -1 : static_cast<int>(lu);
}

// The editor's reader: one character, decoded in the person's locale as
// libedit's own reader does it. Bytes that make no character are dropped,
// except the last one of a sequence cut short: it may begin the next
// character, so it is decoded again on its own.
int lireCaractere(EditLine* e, wchar_t* caractere)
{
    char octets[MB_LEN_MAX];
    std::size_t n = 0;
    for (;;) {
        if (const int lu = lireOctet(e, octets[n]); lu != 1)
            return lu;
        ++n;
        for (;;) {
            std::mbstate_t etat{};
            const std::size_t taille = std::mbrtowc(caractere, octets, n, &etat);
            if (taille <= n)
                return 1;
            if (taille == static_cast<std::size_t>(-2) && n < sizeof octets)
                break;
            if (n == 1) {
                n = 0;
                break;
            }
            octets[0] = octets[n - 1];
            n = 1;
        }
    }
}

// Ctrl-D on an empty line ends the input, with nothing written: the screen
// looks as after a line-mode read, and what follows starts on that line.
// Elsewhere it erases the character under the cursor, as libedit's own
// binding does. A NUL byte on an empty line ends the input too: an end of
// input typed in line mode just as the editor takes the terminal reaches it
// as that byte. Elsewhere a NUL does nothing.
unsigned char finDeLEntree(EditLine* e, int touche)
{
    const LineInfo* ligne = el_line(e);
    if (ligne->buffer == ligne->lastchar)
        return CC_EOF;
    if (touche == '\0')
        return CC_NORM;
    if (ligne->cursor == ligne->lastchar)
        return CC_ERROR;
    el_cursor(e, 1);
    el_deletestr(e, 1);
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
    history(historique, &evenement, H_ENTER, std::string(ligne).c_str());
}

// Right after a line, back in the person's settings: what the terminal holds
// now was typed while the line was edited, and line mode has made one line
// of it. It is kept for the editor. An end of input just typed (a read of 0
// bytes) is kept as the key that makes it.
void garderLesTouches()
{
    char bloc[256];
    while (pret()) {
        const ssize_t lu = read(STDIN_FILENO, bloc, sizeof bloc);
        if (lu < 0)
            return;
        if (lu == 0) {
            touchesEnAttente += '\x04';
            return;
        }
        touchesEnAttente.append(bloc, static_cast<std::size_t>(lu));
    }
}

// The reading side of the edited input: one edited line at a time, handed to
// the reader as if it had come from standard input. 0 at the end of input
// (Ctrl-D on an empty line), -1 with errno when the terminal fails.
ssize_t lireLigne(void*, char* tampon, std::size_t taille)
{
    if (resteDeLigne.empty()) {
        // What line mode holds already was typed ahead and echoed: whole
        // lines, or an end of input. It is taken as a line-mode read takes
        // it, before the editor's mode would turn an end of input into a NUL
        // byte. A line begun and not ended is not there yet: it goes on in
        // the editor.
        if (touchesEnAttente.empty() && pret()) {
            const ssize_t lu = read(STDIN_FILENO, tampon, taille);
            if (lu > 0)
                retenir({tampon, static_cast<std::size_t>(lu)});
            return lu;
        }
        int longueur = 0;
        const char* ligne = el_gets(editeur, &longueur);
        // libedit leaves a terminal of its own making between lines.
        rendreLeTerminal();
        garderLesTouches();
        if (ligne == nullptr || longueur <= 0)
            return longueur < 0 ? -1 : 0;
        resteDeLigne = std::string_view(ligne, static_cast<std::size_t>(longueur));
        retenir(resteDeLigne);
    }
    const std::size_t n = std::min(taille, resteDeLigne.size());
    std::memcpy(tampon, resteDeLigne.data(), n);
    resteDeLigne.remove_prefix(n);
    return static_cast<ssize_t>(n);
}

// The edited input, or nullptr when libedit cannot be set up.
std::FILE* ouvrirLEditeur()
{
    // Keys are decoded, and shown, in the character set of the person's
    // locale: "é" is then one character at a UTF-8 terminal. Only that
    // category is taken, and only here, since nothing else in the program
    // depends on the locale: a run without the editor keeps the C locale.
    std::setlocale(LC_CTYPE, "");
    historique = history_init();
    // libedit's own complaints (an unknown TERM, say) stay off the screen:
    // it then edits as on a dumb terminal, and standard error is for the
    // program's own message.
    std::FILE* silence = std::fopen("/dev/null", "w");
    editeur = el_init("durees", stdin, stdout, silence != nullptr ? silence : stderr);
    if (historique == nullptr || editeur == nullptr)
        return nullptr;
    HistEvent evenement;
    history(historique, &evenement, H_SETSIZE, 1000);
    el_set(editeur, EL_EDITOR, "emacs");
    el_set(editeur, EL_PROMPT, sansInvite);
    el_set(editeur, EL_HIST, history, historique);
    el_set(editeur, EL_GETCFN, lireCaractere);
    el_set(editeur, EL_ADDFN, "durees-fin", "end of input on an empty line", finDeLEntree);
    el_set(editeur, EL_BIND, "^D", "durees-fin", nullptr);
    el_set(editeur, EL_BIND, "^@", "durees-fin", nullptr);
    // The bindings that a person expects from other line editors: Ctrl-W
    // erases the word before the cursor, Ctrl-U everything before it.
    el_set(editeur, EL_BIND, "^W", "ed-delete-prev-word", nullptr);
    el_set(editeur, EL_BIND, "^U", "vi-kill-line-prev", nullptr);
    // Home, End and Delete as the Linux console and rxvt send them, whatever
    // the terminal description says.
    el_set(editeur, EL_BIND, "\\e[1~", "ed-move-to-beg", nullptr);
    el_set(editeur, EL_BIND, "\\e[7~", "ed-move-to-beg", nullptr);
    el_set(editeur, EL_BIND, "\\e[4~", "ed-move-to-end", nullptr);
    el_set(editeur, EL_BIND, "\\e[8~", "ed-move-to-end", nullptr);
    el_set(editeur, EL_BIND, "\\e[3~", "ed-delete-next-char", nullptr);
    // el_init sets a terminal of its own making: the lines written before
    // the first answer is edited show in the person's own settings.
    rendreLeTerminal();
    return fopencookie(nullptr, "r", {lireLigne, nullptr, nullptr, nullptr});
}

}  // namespace

std::FILE* entreeConsole()
{
    if (!aUnTerminal())
        return stdin;
    static std::FILE* const edite = ouvrirLEditeur();
    return edite != nullptr ? edite : stdin;
}

void pauseFinale()
{
    if (!aUnTerminal())
        return;

    // One key, unechoed, without Enter; Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q
    // count as keys too, flow control being off. The terminal is set before
    // the invitation shows, so that a key pressed on seeing it is always
    // taken as the key.
    reglagesDeLaPause = reglagesSauves;
    reglagesDeLaPause.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    reglagesDeLaPause.c_iflag &= ~static_cast<tcflag_t>(IXON);
    reglagesDeLaPause.c_cc[VMIN] = 1;
    reglagesDeLaPause.c_cc[VTIME] = 0;
    aReprendre.store(&reglagesDeLaPause, std::memory_order_release);
    const bool attendre = tcsetattr(STDIN_FILENO, TCSANOW, &reglagesDeLaPause) == 0;

    ecrire("Appuyez sur une touche pour continuer...");
    const bool ecrit = vider();
    const int erreur = errno;
    if (ecrit && attendre) {
        // A key such as an arrow sends several bytes at once: take them all,
        // so that none is left for the shell. A terminal that fails (EIO in
        // a background process group) ends the wait.
        char touche[32];
        while (read(STDIN_FILENO, touche, sizeof touche) < 0 && errno == EINTR) {
        }
    }

    aReprendre.store(nullptr, std::memory_order_release);
    rendreLeTerminal();
    if (!ecrit)
        echecEcriture(erreur);
    finLigne();
}

// The program's text is UTF-8, as a POSIX terminal shows it: bytes go out
// unchanged.
bool envoyer(std::FILE* flux, std::string_view texte)
{
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() && std::fflush(flux) == 0;
}

std::vector<std::string> argumentsRecus(int argc, char* argv[])
{
    return {argv + std::min(argc, 1), argv + argc};
}
