// The console on a POSIX host. When standard input and standard output are
// both terminals, answers are typed on a line edited by libedit, with the
// lines typed earlier in the run recalled by the arrows, and the run ends
// with a pause; the terminal is given back exactly as it was found after
// every line, at the end, and whenever a signal ends or stops the program.
// Anywhere else (a pipe, a file, one side redirected) input is standard
// input as it comes and there is no pause.

#include "console.hpp"

#include <histedit.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// The terminal's settings as the program found them.
termios reglagesSauves;
// Set while the pause waits: the settings to put back after a stop.
const termios* volatile aReprendre = nullptr;

EditLine* editeur = nullptr;
History* historique = nullptr;
// What the editor's last line still holds for the reader. It points into the
// editor's own buffer, which stays valid until the next el_gets.
std::string_view resteDeLigne;

void rendreLeTerminal()
{
    tcsetattr(STDIN_FILENO, TCSANOW, &reglagesSauves);
}

void traiter(int signal, void (*traitant)(int), int drapeaux)
{
    struct sigaction action {};
    action.sa_handler = traitant;
    action.sa_flags = drapeaux;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

extern "C" void restaurerEtTerminer(int signal)
{
    // Installed with SA_RESETHAND: raised again, the signal ends the program
    // as it would have ended without a handler.
    rendreLeTerminal();
    raise(signal);
}

extern "C" void restaurerEtSArreter(int)
{
    const int erreur = errno;
    rendreLeTerminal();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Here again after SIGCONT. While a line is edited, libedit's own handler
    // has already set its mode and redrawn the line; the pause sets its own.
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    traiter(SIGTSTP, restaurerEtSArreter, SA_RESTART);
    if (const termios* mode = aReprendre)
        tcsetattr(STDIN_FILENO, TCSANOW, mode);
    errno = erreur;
}

// For the whole run: whatever ends or stops the program gives the terminal
// back first. SA_RESTART, so that no read or write of the dialogue fails for
// a stop. While a line is edited, libedit puts its handlers in front of these
// and hands each signal on to them.
void garderLeTerminal()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        traiter(signal, restaurerEtTerminer, static_cast<int>(SA_RESETHAND | SA_RESTART));
    traiter(SIGTSTP, restaurerEtSArreter, SA_RESTART);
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
        garderLeTerminal();
        return true;
    }();
    return terminal;
}

const char* sansInvite(EditLine*)
{
    return "";
}

// The reading side of the edited input: one edited line at a time, handed to
// the reader as if it had come from standard input. 0 at the end of input
// (Ctrl-D on an empty line), -1 with errno when the terminal fails.
ssize_t lireLigne(void*, char* tampon, std::size_t taille)
{
    if (resteDeLigne.empty()) {
        int longueur = 0;
        const char* ligne = el_gets(editeur, &longueur);
        // libedit leaves a terminal of its own making between lines.
        rendreLeTerminal();
        if (ligne == nullptr || longueur <= 0)
            return longueur < 0 ? -1 : 0;
        resteDeLigne = std::string_view(ligne, static_cast<std::size_t>(longueur));
        if (resteDeLigne.find_first_not_of(" \t\n\v\f\r") != std::string_view::npos) {
            HistEvent evenement;
            history(historique, &evenement, H_ENTER, ligne);
        }
    }
    const std::size_t n = std::min(taille, resteDeLigne.size());
    std::memcpy(tampon, resteDeLigne.data(), n);
    resteDeLigne.remove_prefix(n);
    return static_cast<ssize_t>(n);
}

// The edited input, or nullptr when libedit cannot be set up.
std::FILE* ouvrirLEditeur()
{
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
    el_set(editeur, EL_SIGNAL, 1);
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

    // One key, unechoed, without Enter; Ctrl-C and Ctrl-Z count as keys too.
    // The terminal is set before the invitation shows, so that a key pressed
    // on seeing it is always taken as the key.
    termios brut = reglagesSauves;
    brut.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    brut.c_cc[VMIN] = 1;
    brut.c_cc[VTIME] = 0;
    aReprendre = &brut;
    const bool attendre = tcsetattr(STDIN_FILENO, TCSANOW, &brut) == 0;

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

    aReprendre = nullptr;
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
