// The program at a real terminal: it runs on a pseudo-terminal whose other
// side this test holds, as a person's keyboard and screen would. A small
// session leader stands in for the shell and starts the program as a job of
// its own, in the foreground unless a case says otherwise, so that stops and
// terminal signals work as they do at a real terminal; on the test's word it
// moves the job to the background and back, as bg and fg do.
//
// The test reaches the program only through a handle on it (a pidfd), which
// whoever forks it opens before anyone can reap it and passes over a socket:
// every signal sent and every look in /proc names the program, never a
// process that took its number after it ended.
//
// Everything the program writes is kept as bytes, and shown on a screen by
// a terminal emulator (libvterm) of the pseudo-terminal's size: steps check
// the bytes where bytes are the point, and otherwise what a person sees,
// row by row, with the cursor. What the emulator answers (where its cursor
// is, when asked) goes back to the program as a terminal's answer does,
// unless a case wants a terminal that never answers. Nothing in the bytes
// marks the end of a drawing, so a check waits until the screen shows what
// it expects, within a time-out.

#include <gtest/gtest.h>

#include "nomsDesCas.h"
#include "rangees.h"
#include "seanceAleatoire.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

constexpr const char* invitation = "Appuyez sur une touche pour continuer...";
constexpr const char* menu = "tapez 4\r\n";
constexpr const char* question = "tapez 0 si non)\r\n";
constexpr const char* montant = "transformer\r\n";
constexpr const char* gauche = "\x1b[D";

// Where the program's standard input and output go: the terminal, a pipe,
// a file, or (output only) a second terminal that stays when the first
// hangs up.
enum class Cote { terminal, tube, fichier, autreTerminal };

// The handles on processes, through the system calls: this C library's
// header declares them outside extern "C". waitid's P_PIDFD, which its
// idtype_t does not name yet.
int pidfd_open(pid_t pid, unsigned int drapeaux)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, drapeaux));
}

int pidfd_send_signal(int poignee, int signal, siginfo_t* info, unsigned int drapeaux)
{
    return static_cast<int>(syscall(SYS_pidfd_send_signal, poignee, signal, info, drapeaux));
}

constexpr auto parPoignee = static_cast<idtype_t>(3);

// How the program is started: in the foreground, as a shell starts it; in
// the background with SIGTTIN ignored, where reading the terminal fails with
// EIO; in a background group that no shell keeps (an orphan), where setting
// the terminal fails too; or by a parent without job control, as a script or
// make starts it: in the parent's own group, the foreground one, beside a
// sibling.
enum class Plan { premier, arriere, orphelin, script };

// Answers, in turn: each prompt awaited, then the keys typed there.
using Echanges = std::vector<std::pair<std::string, std::string>>;

struct Lancement {
    Cote entree = Cote::terminal;
    Cote sortie = Cote::terminal;
    Plan plan = Plan::premier;
    const char* terme = "xterm";  // TERM, unset when null
    std::vector<int> ignores{};   // signals that the program finds ignored
    const char* locale = "C.UTF-8";        // LC_ALL, whatever this test runs in
    std::vector<std::string> arguments{};  // on the command line
    const char* precharge = nullptr;       // a library loaded before the others
    bool sansSanitizer = false;  // a sanitizer leaves the faults to the program
    const char* bibliotheques = nullptr;   // LD_LIBRARY_PATH
    int autreSortie = -1;  // a terminal of its own for standard output, if any,
    int autreMaitre = -1;  // and its other end, which only the test keeps
};

// The signals whose default action ends a program, but SIGPIPE and SIGXFSZ,
// and the real-time ones.
constexpr int signauxFinaux[] = {
    SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
    SIGIO,  SIGPWR,  SIGSYS,  SIGSTKFLT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGTRAP,
};

// In the parent and the sibling of Plan::script: each ending signal that
// reaches them is noted, one byte for its number. A note that cannot be
// written ends the process with a status of its own, which the parent
// passes on: the case fails, rather than find no note.
int notes = -1;
constexpr int noteImpossible = 125;

void noter(int signal)
{
    const auto numero = static_cast<char>(signal);
    if (write(notes, &numero, 1) != 1)
        _exit(noteImpossible);
}

// A message of one byte that carries one descriptor (SCM_RIGHTS): the handle
// on the program, from whoever forked it to the test.
struct MessageDePoignee {
    char octet = 0;
    iovec morceau{&octet, 1};
    alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};

    MessageDePoignee()
    {
        message.msg_iov = &morceau;
        message.msg_iovlen = 1;
        message.msg_control = controle;
        message.msg_controllen = sizeof controle;
    }
    MessageDePoignee(const MessageDePoignee&) = delete;
    MessageDePoignee& operator=(const MessageDePoignee&) = delete;
};

// In a child that has just forked the program, and so is the only one that
// may reap it: a handle on the program (a pidfd) sent to the test over
// `canal`. False when it cannot be sent.
bool envoyerLaPoignee(int canal, pid_t programme)
{
    const int poignee = pidfd_open(programme, 0);
    if (poignee < 0)
        return false;
    MessageDePoignee m;
    cmsghdr* const entete = CMSG_FIRSTHDR(&m.message);
    entete->cmsg_level = SOL_SOCKET;
    entete->cmsg_type = SCM_RIGHTS;
    entete->cmsg_len = CMSG_LEN(sizeof poignee);
    std::memcpy(CMSG_DATA(entete), &poignee, sizeof poignee);
    const bool envoyee = sendmsg(canal, &m.message, 0) == 1;
    close(poignee);
    return envoyee;
}

// The orders that the session leader takes from the test, as a shell's job
// control: the terminal taken back, with a row begun as a shell's report of
// a stop begins one, or given to the job again.
constexpr char enArriere = 'a';
constexpr char auPremierPlan = 'p';

// The session leader's part, until its child `enfant` has ended: each order
// read on `canal` done, then answered with its own byte.
void servir(int canal, int esclave, pid_t enfant)
{
    const int fin = pidfd_open(enfant, 0);
    pollfd attentes[2] = {{fin, POLLIN, 0}, {canal, POLLIN, 0}};
    while (fin >= 0 && (attentes[0].revents & POLLIN) == 0) {
        if (poll(attentes, 2, -1) < 0)
            continue;
        char ordre = 0;
        if ((attentes[1].revents & POLLIN) == 0 || read(canal, &ordre, 1) != 1) {
            if ((attentes[1].revents & (POLLHUP | POLLERR)) != 0)
                attentes[1].fd = -1;
            continue;
        }
        signal(SIGTTOU, SIG_IGN);
        bool fait = tcsetpgrp(esclave, ordre == enArriere ? getpgrp() : enfant) == 0;
        if (ordre == enArriere)
            fait = fait && write(esclave, "\r\n", 2) == 2;
        signal(SIGTTOU, SIG_DFL);
        if (!fait || write(canal, &ordre, 1) != 1)
            _exit(127);
    }
}

// What the program writes for `entree` given through pipes: the bare dialogue.
std::string dialogueParTube(const std::string& entree)
{
    char modele[] = DUREES_BROUILLON "/durees-entree-XXXXXX";
    const int fd = mkstemp(modele);
    if (fd < 0 || write(fd, entree.data(), entree.size()) != static_cast<ssize_t>(entree.size()))
        return "(no scratch file)";
    close(fd);
    const std::string commande = std::string(DUREES_PROGRAMME) + " <" + modele;
    std::FILE* tube = popen(commande.c_str(), "r");
    std::string sortie;
    char bloc[4096];
    for (std::size_t n; tube != nullptr && (n = std::fread(bloc, 1, sizeof bloc, tube)) > 0;)
        sortie.append(bloc, n);
    if (tube != nullptr)
        pclose(tube);
    unlink(modele);
    return sortie;
}

std::string contenu(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class Terminal : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(openpty(&maitre, &esclave, nullptr, nullptr, nullptr), 0);
        // Settings that a person may well have and that an editor could
        // change behind their back: they must all come back as they were.
        termios reglages{};
        ASSERT_EQ(tcgetattr(esclave, &reglages), 0);
        reglages.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
        reglages.c_iflag &= ~static_cast<tcflag_t>(IXON);
        reglages.c_cc[VWERASE] = _POSIX_VDISABLE;
        ASSERT_EQ(tcsetattr(esclave, TCSANOW, &reglages), 0);
        ASSERT_EQ(tcgetattr(esclave, &avant), 0);
        // A size of its own for each case, the emulator's: a pseudo-terminal
        // starts at 0 by 0, where the editor would guess one.
        emulateur = vterm_new(24, 80);
        ASSERT_NE(emulateur, nullptr);
        vterm_set_utf8(emulateur, 1);
        vterm_output_set_callback(emulateur, repondreAuProgramme, this);
        vterm_screen_reset(vterm_obtain_screen(emulateur), 1);
        ASSERT_TRUE(redimensionner(24, 80));
        char modele[] = DUREES_BROUILLON "/durees-terminal-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        dossier = modele;
    }

    void TearDown() override
    {
        // The program through its handle; the others are this test's own
        // children, not reaped yet when their pid is still set.
        if (programme >= 0) {
            pidfd_send_signal(programme, SIGKILL, nullptr, 0);
            siginfo_t info{};
            if (orphelin)
                waitid(parPoignee, static_cast<id_t>(programme), &info, WEXITED);
        }
        for (pid_t* p : {&chef, &leader}) {
            if (*p > 0) {
                kill(*p, SIGKILL);
                waitpid(*p, nullptr, 0);
            }
        }
        leader = chef = 0;
        orphelin = false;
        for (int* fd : {&maitre, &esclave, &entreeTube, &programme, &canal, &autreMaitre, &autreEsclave}) {
            if (*fd >= 0)
                close(*fd);
            *fd = -1;
        }
        octets.clear();
        montres = 0;
        tapes = 0;
        vu = 0;
        if (emulateur != nullptr)
            vterm_free(emulateur);
        emulateur = nullptr;
        std::error_code erreur;
        std::filesystem::remove_all(dossier, erreur);
        EXPECT_FALSE(erreur) << dossier << ": " << erreur.message();
    }

    void lancer(Lancement l = {})
    {
        // An orphan comes back to this process, which can then wait for it.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        int tubeEntree[2];
        int canaux[2];
        ASSERT_EQ(pipe(tubeEntree), 0);
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, canaux), 0);
        entreeTube = tubeEntree[1];
        canal = canaux[0];
        if (l.sortie == Cote::autreTerminal) {
            ASSERT_EQ(openpty(&autreMaitre, &autreEsclave, nullptr, nullptr, nullptr), 0);
            const winsize taille{24, 80, 0, 0};
            ASSERT_EQ(ioctl(autreMaitre, TIOCSWINSZ, &taille), 0);
        }

        // In the child: the job's own settings, its files, then the program.
        const auto executer = [&] {
            if (l.plan != Plan::script)
                setpgid(0, 0);
            if (l.plan == Plan::premier) {
                signal(SIGTTOU, SIG_IGN);
                tcsetpgrp(esclave, getpid());
                signal(SIGTTOU, SIG_DFL);
            } else if (l.plan == Plan::arriere) {
                signal(SIGTTIN, SIG_IGN);
                signal(SIGTTOU, SIG_IGN);
            }
            const rlimit sansCore{0, 0};
            setrlimit(RLIMIT_CORE, &sansCore);
            dup2(l.entree == Cote::tube ? tubeEntree[0] : esclave, 0);
            const std::string sortie = dossier + "/sortie";
            if (l.sortie == Cote::fichier)
                dup2(open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            else if (l.autreSortie >= 0)
                dup2(l.autreSortie, 1);
            else
                dup2(l.sortie == Cote::autreTerminal ? autreEsclave : esclave, 1);
            dup2(open((dossier + "/erreur").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
            if (l.terme != nullptr)
                setenv("TERM", l.terme, 1);
            else
                unsetenv("TERM");
            setenv("LC_ALL", l.locale, 1);
            if (l.bibliotheques != nullptr)
                setenv("LD_LIBRARY_PATH", l.bibliotheques, 1);
            std::string asan;
            if (l.precharge != nullptr) {
                setenv("LD_PRELOAD", l.precharge, 1);
                // A sanitized build's runtime would refuse to come second.
                asan += ":verify_asan_link_order=0";
            }
            if (l.sansSanitizer)
                asan += ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0:handle_sigill=0";
            if (!asan.empty())
                setenv("ASAN_OPTIONS", asan.c_str() + 1, 1);
            // The signals as a shell with job control leaves them, whatever
            // this test was started with (a script's background job ignores
            // SIGINT and SIGQUIT), then those that the case ignores.
            for (const int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP})
                std::signal(signal, SIG_DFL);
            for (const int signal : signauxFinaux)
                std::signal(signal, SIG_DFL);
            for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
                std::signal(signal, SIG_DFL);
            for (const int signal : l.ignores)
                std::signal(signal, SIG_IGN);
            std::vector<char*> argv{const_cast<char*>("durees")};
            for (const std::string& argument : l.arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(DUREES_PROGRAMME, argv.data());
            _exit(127);
        };

        // In the child, for Plan::script: the parent, in the foreground. It
        // ends with the program's status, once the sibling has ended too.
        const auto parentDeScript = [&] {
            setpgid(0, 0);
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(esclave, getpid());
            signal(SIGTTOU, SIG_DFL);
            notes = open((dossier + "/signaux").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
                struct sigaction action {};
                action.sa_handler = noter;
                action.sa_flags = SA_RESTART;
                sigaction(signal, &action, nullptr);
            }
            int fin[2];
            if (pipe(fin) != 0)
                _exit(127);
            const pid_t frere = fork();
            if (frere == 0) {
                // Waits for the parent's end: any signal sent meanwhile has
                // been noted when the read sees it.
                close(fin[1]);
                char octet;
                while (read(fin[0], &octet, 1) < 0) {
                }
                _exit(0);
            }
            close(fin[0]);
            const pid_t enfant = fork();
            if (enfant == 0)
                executer();
            if (!envoyerLaPoignee(canaux[1], enfant))
                kill(enfant, SIGKILL);
            int statut = 0;
            while (waitpid(enfant, &statut, 0) < 0) {
            }
            close(fin[1]);
            int statutDuFrere = 0;
            while (waitpid(frere, &statutDuFrere, 0) < 0) {
            }
            if (!WIFEXITED(statutDuFrere) || WEXITSTATUS(statutDuFrere) != 0)
                _exit(noteImpossible);
            _exit(WIFSIGNALED(statut) ? 128 + WTERMSIG(statut) : WEXITSTATUS(statut));
        };

        chef = fork();
        ASSERT_GE(chef, 0);
        if (chef == 0) {
            // The session leader: the terminal's owner, as a shell is. It
            // outlives a hang-up, to tell the program's status.
            setsid();
            signal(SIGHUP, SIG_IGN);
            ioctl(esclave, TIOCSCTTY, 0);
            if (l.plan == Plan::orphelin) {
                // The job's parent leaves it: its group has no parent left in
                // the session, while the leader keeps the terminal.
                // The job's group is orphaned before the program starts:
                // touching the terminal, it is then refused (EIO) instead
                // of stopped, and never hung up for being stopped there.
                if (fork() == 0) {
                    setpgid(0, 0);
                    const pid_t parent = getpid();
                    const pid_t enfant = fork();
                    if (enfant == 0) {
                        while (getppid() == parent)
                            std::this_thread::sleep_for(1ms);
                        executer();
                    }
                    if (!envoyerLaPoignee(canaux[1], enfant))
                        kill(enfant, SIGKILL);
                    _exit(0);
                }
                for (;;)
                    pause();
            }
            const pid_t enfant = fork();
            if (enfant == 0 && l.plan == Plan::script)
                parentDeScript();
            if (enfant == 0)
                executer();
            setpgid(enfant, enfant);
            if (l.plan != Plan::script && !envoyerLaPoignee(canaux[1], enfant))
                kill(enfant, SIGKILL);
            close(maitre);
            if (l.autreMaitre >= 0)
                close(l.autreMaitre);
            close(tubeEntree[1]);
            servir(canaux[1], esclave, enfant);
            int statut = 0;
            waitpid(enfant, &statut, 0);
            _exit(WIFSIGNALED(statut) ? 128 + WTERMSIG(statut) : WEXITSTATUS(statut));
        }
        close(tubeEntree[0]);
        close(canaux[1]);
        ASSERT_NO_FATAL_FAILURE(recevoirLaPoignee());
        if (l.plan == Plan::orphelin) {
            leader = chef;  // stays until the end of the case
            chef = 0;
            orphelin = true;
        }
        if (l.entree != Cote::tube) {
            close(entreeTube);
            entreeTube = -1;
        }
    }

    // The handle on the program, sent by whoever forked it.
    void recevoirLaPoignee()
    {
        pollfd p{canal, POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 10000), 1) << "no handle on the program comes";
        MessageDePoignee m;
        ASSERT_EQ(recvmsg(canal, &m.message, MSG_CMSG_CLOEXEC), 1);
        const cmsghdr* const entete = CMSG_FIRSTHDR(&m.message);
        ASSERT_NE(entete, nullptr) << "the message holds no handle";
        ASSERT_EQ(entete->cmsg_type, SCM_RIGHTS);
        std::memcpy(&programme, CMSG_DATA(entete), sizeof programme);
    }

    // The emulator's answers, typed back as the terminal's own.
    static void repondreAuProgramme(const char* reponse, std::size_t taille, void* test)
    {
        auto& t = *static_cast<Terminal*>(test);
        if (t.repond && write(t.maitre, reponse, taille) != static_cast<ssize_t>(taille))
            ADD_FAILURE() << "the emulator's answer could not be typed back";
        if (t.repond)
            t.tapes += taille;
    }

    testing::AssertionResult taper(const std::string& touches)
    {
        if (write(maitre, touches.data(), touches.size()) != static_cast<ssize_t>(touches.size()))
            return testing::AssertionFailure() << "the keys could not be typed";
        tapes += touches.size();
        return testing::AssertionSuccess();
    }

    // Keys typed before the program starts, once the terminal holds them:
    // the program then finds them there, whenever it looks.
    testing::AssertionResult taperAvant(const std::string& touches)
    {
        if (touches.empty())
            return testing::AssertionSuccess();
        if (const auto frappe = taper(touches); !frappe)
            return frappe;
        pollfd p{esclave, POLLIN, 0};
        if (poll(&p, 1, 10000) != 1)
            return testing::AssertionFailure() << "the terminal does not hold the keys typed ahead";
        return testing::AssertionSuccess();
    }

    // Takes what the program has written, waiting up to `attente` for some:
    // the bytes are kept, and the emulator shows them, each character once
    // it has come whole (libvterm 0.1.4 misreads a character whose bytes
    // come in two writes). The number of bytes, 0 when none came, -1 when
    // the terminal fails.
    ssize_t recevoir(std::chrono::milliseconds attente)
    {
        pollfd p{maitre, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(attente.count())) <= 0)
            return 0;
        char bloc[4096];
        const ssize_t n = read(maitre, bloc, sizeof bloc);
        if (n <= 0)
            return -1;
        octets.append(bloc, static_cast<std::size_t>(n));
        std::size_t entiers = octets.size();  // up to the last whole character
        for (std::size_t k = 1; k <= std::min<std::size_t>(3, octets.size() - montres); ++k) {
            const auto b = static_cast<unsigned char>(octets[octets.size() - k]);
            if ((b & 0xc0) == 0x80)
                continue;
            if ((b >= 0xf0 ? 4U : b >= 0xe0 ? 3U : b >= 0xc0 ? 2U : 1U) > k)
                entiers = octets.size() - k;
            break;
        }
        vterm_input_write(emulateur, octets.data() + montres, entiers - montres);
        montres = entiers;
        return n;
    }

    // Takes all that the program has written so far, without waiting.
    void toutRecevoir()
    {
        while (recevoir(0ms) > 0) {
        }
    }

    // Waits until `attendu` is written after what was seen so far, and moves
    // past it. False after 10 s.
    bool voir(const std::string& attendu)
    {
        const auto limite = std::chrono::steady_clock::now() + 10s;
        std::size_t ou;
        while ((ou = octets.find(attendu, vu)) == std::string::npos) {
            if (std::chrono::steady_clock::now() > limite || recevoir(50ms) < 0)
                return false;
        }
        vu = ou + attendu.size();
        return true;
    }

    // The window takes a new size as a real terminal's does: the emulator
    // shows all that was written at the old size, then takes the new one,
    // and only then is the program told (SIGWINCH). A caller that resizes
    // while the program draws has first waited for the drawing to show.
    testing::AssertionResult redimensionner(unsigned short rangs, unsigned short colonnes)
    {
        toutRecevoir();
        vterm_set_size(emulateur, rangs, colonnes);
        const winsize taille{rangs, colonnes, 0, 0};
        if (ioctl(maitre, TIOCSWINSZ, &taille) != 0)
            return testing::AssertionFailure() << "the terminal takes no size of " << colonnes << " columns";
        return testing::AssertionSuccess();
    }

    // Row `rang` as a person reads it: blanks at its end are no text.
    std::string rangee(int rang) const
    {
        int rangs = 0;
        int colonnes = 0;
        vterm_get_size(emulateur, &rangs, &colonnes);
        std::string texte(4 * static_cast<std::size_t>(colonnes), '\0');  // UTF-8
        const VTermRect rect{rang, rang + 1, 0, colonnes};
        texte.resize(vterm_screen_get_text(vterm_obtain_screen(emulateur), texte.data(), texte.size(), rect));
        texte.erase(texte.find_last_not_of(' ') + 1);
        return texte;
    }

    VTermPos curseur() const
    {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(emulateur), &position);
        return position;
    }

    // The screen, for a failure message: each row between bars, then the
    // cursor.
    std::string dessin() const
    {
        int rangs = 0;
        int colonnes = 0;
        vterm_get_size(emulateur, &rangs, &colonnes);
        std::ostringstream dessin;
        for (int rang = 0; rang < rangs; ++rang)
            dessin << (rang < 10 ? " " : "") << rang << " |" << rangee(rang) << "|\n";
        const VTermPos position = curseur();
        dessin << "cursor at row " << position.row << ", column " << position.col;
        return dessin.str();
    }

    // Waits until the screen shows `rangees` from row `debut` down, each
    // whole and alone on its row, with the cursor at `attendu`. False after
    // 10 s.
    testing::AssertionResult montrer(int debut, const std::vector<std::string>& rangees, VTermPos attendu)
    {
        const auto limite = std::chrono::steady_clock::now() + 10s;
        for (;;) {
            const VTermPos position = curseur();
            bool pareil = position.row == attendu.row && position.col == attendu.col;
            for (std::size_t i = 0; pareil && i < rangees.size(); ++i)
                pareil = rangee(debut + static_cast<int>(i)) == rangees[i];
            if (pareil)
                return testing::AssertionSuccess();
            if (std::chrono::steady_clock::now() > limite || recevoir(50ms) < 0) {
                auto echec = testing::AssertionFailure() << "expected from row " << debut << ":\n";
                for (const std::string& texte : rangees)
                    echec << "   |" << texte << "|\n";
                return echec << "with the cursor at row " << attendu.row << ", column " << attendu.col
                             << "; the screen shows:\n"
                             << dessin();
            }
        }
    }

    // Waits until the program reads keys one at a time: the editor, or the
    // pause. The program gives the terminal back before each prompt, so seen
    // after a prompt this means that it waits for that answer.
    bool attendreLesTouches()
    {
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            termios t{};
            if (tcgetattr(esclave, &t) == 0 && (t.c_lflag & ICANON) == 0)
                return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    // Answers at the prompt that ends with `prompt`, once the program waits;
    // the answer starts where the cursor then is.
    testing::AssertionResult repondre(const std::string& prompt, const std::string& touches)
    {
        if (!voir(prompt))
            return testing::AssertionFailure() << "no \"" << prompt << "\" on:\n" << octets;
        if (!attendreLesTouches())
            return testing::AssertionFailure() << "the program does not wait for keys";
        toutRecevoir();
        debutDeReponse = curseur();
        return taper(touches);
    }

    testing::AssertionResult repondreATout(const Echanges& echanges)
    {
        for (const auto& [prompt, touches] : echanges)
            if (const auto reponse = repondre(prompt, touches); !reponse)
                return reponse;
        return testing::AssertionSuccess();
    }

    // Brings the program to where a case acts: waiting for the pause's key,
    // or editing the amount of choice 3 with "1" typed and shown (a key
    // still unread when Ctrl-Z comes is dropped by the terminal itself).
    testing::AssertionResult amener(bool aLaPause)
    {
        if (aLaPause) {
            const auto reponse = repondre(menu, "3 1441 0\n");
            return reponse ? repondre(invitation, "") : reponse;
        }
        if (const auto reponse = repondre(menu, "3\n"); !reponse)
            return reponse;
        if (const auto reponse = repondre(montant, "1"); !reponse)
            return reponse;
        if (!voir("1"))
            return testing::AssertionFailure() << "the key typed is not shown";
        return testing::AssertionSuccess();
    }

    // The key typed at the terminal, when there is one, else `signal` sent.
    testing::AssertionResult provoquer(const char* touche, int signal)
    {
        if (touche != nullptr)
            return taper(touche);
        return envoyer(signal);
    }

    testing::AssertionResult envoyer(int signal)
    {
        if (pidfd_send_signal(programme, signal, nullptr, 0) != 0)
            return testing::AssertionFailure() << "the signal could not be sent";
        return testing::AssertionSuccess();
    }

    // An order to the session leader (enArriere, auPremierPlan), once done.
    testing::AssertionResult ordonner(char ordre)
    {
        char fait = 0;
        pollfd p{canal, POLLIN, 0};
        if (write(canal, &ordre, 1) != 1 || poll(&p, 1, 10000) != 1 || read(canal, &fait, 1) != 1 || fait != ordre)
            return testing::AssertionFailure() << "the session leader did not do '" << ordre << "'";
        return testing::AssertionSuccess();
    }

    // The common end of a row: 0 to the question, a key at the invitation,
    // then the program ends well and the terminal is as it was.
    void finir()
    {
        ASSERT_TRUE(repondre(question, "0\n"));
        ASSERT_TRUE(repondre(invitation, "x"));
        EXPECT_EQ(attendreFin(), 0);
        EXPECT_TRUE(memesReglages());
    }

    // The exit status (128 + N for death by signal N), or -1 when the program
    // is still there after 10 s.
    int attendreFin()
    {
        for (int i = 0; i < 1000; ++i) {
            siginfo_t info{};
            const int attendu = orphelin ? waitid(parPoignee, static_cast<id_t>(programme), &info, WEXITED | WNOHANG)
                                         : waitid(P_PID, static_cast<id_t>(chef), &info, WEXITED | WNOHANG);
            if (attendu == 0 && info.si_pid != 0) {
                chef = 0;
                orphelin = false;
                return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // Whether the program, or the parent that stands for it, has ended:
    // told without reaping it.
    bool fini() const
    {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(chef), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
    }

    // The program's number, read from its handle; 0 once it is reaped.
    pid_t numero() const
    {
        const std::string info = contenu("/proc/self/fdinfo/" + std::to_string(programme));
        const auto ou = info.find("Pid:\t");
        const long pid = ou == std::string::npos ? 0 : std::strtol(info.c_str() + ou + 5, nullptr, 10);
        return static_cast<pid_t>(std::max(0L, pid));
    }

    // A file of the program's folder in /proc; empty once the program has
    // ended. Its number names it as long as it has not ended, which its
    // handle tells after the read: then the read was the program's.
    std::string proc(const char* fichier) const
    {
        const pid_t pid = numero();
        if (pid <= 0)
            return {};
        std::string texte = contenu("/proc/" + std::to_string(pid) + "/" + fichier);
        pollfd fin{programme, POLLIN, 0};
        return poll(&fin, 1, 0) == 0 ? texte : std::string();
    }

    // Waits until the program has taken `signal` sent to it: it is no
    // longer pending. False after 10 s.
    bool pris(int signal) const
    {
        const unsigned long long bit = 1ULL << (signal - 1);
        for (int i = 0; i < 1000; ++i) {
            std::istringstream status(proc("status"));
            unsigned long long enAttente = 0;
            for (std::string ligne; std::getline(status, ligne);) {
                if (ligne.starts_with("ShdPnd:") || ligne.starts_with("SigPnd:"))
                    enAttente |= std::stoull(ligne.substr(7), nullptr, 16);
            }
            if ((enAttente & bit) == 0)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    bool arrete()
    {
        for (int i = 0; i < 1000; ++i) {
            const std::string ligne = proc("stat");
            const auto fin = ligne.rfind(')');
            if (fin != std::string::npos && ligne.size() > fin + 2 && ligne[fin + 2] == 'T')
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Every attribute of the terminal, as it was before the program ran.
    bool memesReglages() const
    {
        // Field by field: the bytes between the fields are not settings, and
        // nothing says that they are the same.
        termios apres{};
        return tcgetattr(esclave, &apres) == 0 && apres.c_iflag == avant.c_iflag && apres.c_oflag == avant.c_oflag &&
               apres.c_cflag == avant.c_cflag && apres.c_lflag == avant.c_lflag &&
               std::memcmp(apres.c_cc, avant.c_cc, sizeof avant.c_cc) == 0 &&
               cfgetispeed(&apres) == cfgetispeed(&avant) && cfgetospeed(&apres) == cfgetospeed(&avant);
    }

    // Makes `reglages` the person's own, the settings that must come back.
    void adopter(const termios& reglages)
    {
        ASSERT_EQ(tcsetattr(esclave, TCSANOW, &reglages), 0);
        ASSERT_EQ(tcgetattr(esclave, &avant), 0);
    }

    // A stop (the key typed, or SIGTSTP sent), then SIGCONT, as fg sends it.
    testing::AssertionResult arreterPuisReprendre(const char* touche)
    {
        if (const auto envoi = provoquer(touche, SIGTSTP); !envoi)
            return envoi;
        if (!arrete())
            return testing::AssertionFailure() << "the program did not stop";
        if (!memesReglages())
            return testing::AssertionFailure() << "stopped, the program leaves the terminal changed";
        if (const auto envoi = envoyer(SIGCONT); !envoi)
            return envoi;
        if (!attendreLesTouches())
            return testing::AssertionFailure() << "the program does not take up the keys again";
        return testing::AssertionSuccess();
    }

    std::string erreur() const { return contenu(dossier + "/erreur"); }

    // For a failure message: where the program is, and the terminal.
    std::string etat() const
    {
        std::ostringstream etat;
        pid_t groupe = 0;
        termios t{};
        ioctl(maitre, TIOCGPGRP, &groupe);
        tcgetattr(esclave, &t);
        etat << "program " << numero() << ": " << proc("stat") << "waiting in " << proc("wchan")
             << "; foreground group " << groupe << ", ICANON " << ((t.c_lflag & ICANON) != 0) << " ISIG "
             << ((t.c_lflag & ISIG) != 0) << "; screen:\n"
             << octets;
        return etat.str();
    }

    int maitre = -1;
    int esclave = -1;
    int entreeTube = -1;
    termios avant{};
    pid_t chef = 0;    // what this test waits for: the program's status
    pid_t leader = 0;  // the session leader, when it is not that
    bool orphelin = false;  // the program itself is waited for, through its handle
    int programme = -1;     // the handle on the program (a pidfd)
    int canal = -1;         // to the session leader, which sent the handle
    int autreMaitre = -1;   // Cote::autreTerminal
    int autreEsclave = -1;
    std::string dossier;
    std::string octets;  // all that the program wrote
    std::size_t montres = 0;  // the bytes of it given to the emulator
    std::size_t tapes = 0;  // all that the terminal was given to read: keys, answers
    std::size_t vu = 0;
    VTerm* emulateur = nullptr;
    VTermPos debutDeReponse{};  // where the last answer started
    bool repond = true;         // whether the emulator's answers reach the program
};

// The rows of a table, each a test of its own, named in ctest after its
// description.
template <class Cas>
class Table : public Terminal, public testing::WithParamInterface<Cas> {
};

// Each answer typed on an edited line: the keys, what the line then shows,
// and, once Enter is typed, the number read. The line shows from the row
// where the answer starts, alone on its rows, with the cursor on its last
// row. A row whose last key leaves the line as an earlier key had drawn it
// checks the number only: the screen would match before that key is taken.
struct CasEdition {
    const char* nom;
    Echanges echanges;  // the last answer without its Enter
    std::vector<std::string> vue;  // the answer's rows; none when unchecked
    int colonne;                   // the cursor's column there
    const char* resultat;
    const char* terme = "xterm";  // TERM, unset when null
    const char* locale = "C.UTF-8";
};

Echanges minutes(const std::string& touches)
{
    return {{menu, "3\n"}, {montant, touches}};
}

const CasEdition casEdition[] = {
    {"12, Left, 3", minutes("12"s + gauche + "3"), {"132"}, 2, "132 minutes font"},
    {"45, Ctrl-A, 1, Ctrl-E, 6", minutes("45\x01" "1\x05" "6"), {"1456"}, 4, "1456 minutes font"},
    {"Home and End", minutes("45\x1b[H1\x1b[F6"), {"1456"}, 4, "1456 minutes font"},
    {"Right", minutes("13"s + gauche + gauche + "\x1b[C2"), {"123"}, 2, "123 minutes font"},
    {"Backspace", minutes("129\x7f"), {}, 0, "12 minutes font"},
    {"Delete", minutes("192"s + gauche + gauche + "\x1b[3~"), {"12"}, 1, "12 minutes font"},
    {"Ctrl-U erases before the cursor", minutes("7 99\x15" "42"), {"42"}, 2, "42 minutes font"},
    {"Ctrl-U mid-line erases only what is before the cursor", minutes("7 99"s + gauche + gauche + "\x15" "42"),
     {"4299"}, 2, "4299 minutes font"},
    {"Enter on an empty line is passed over", minutes("\n12"), {"", "12"}, 2, "12 minutes font"},
    {"Ctrl-W erases the word before", {{menu, "2\n"}, {"secondes\r\n", "5 6 99\x17" "7 8"}}, {"5 6 7 8"}, 7,
     "Cela fait 716765 secondes."},
    {"Ctrl-K erases after the cursor", minutes("4299"s + gauche + gauche + "\x0b"), {}, 0, "42 minutes font"},
    // Ctrl-D and NUL within a line: only Ctrl-D under a character does
    // something, as Delete does.
    {"Ctrl-D mid-line erases the character under the cursor", minutes("192"s + gauche + gauche + "\x04"), {"12"},
     1, "12 minutes font"},
    {"Ctrl-D at the end of a line changes nothing", minutes("12\x04" "3"), {"123"}, 3, "123 minutes font"},
    {"NUL mid-line changes nothing", minutes("12"s + gauche + '\0' + "3"), {"132"}, 2, "132 minutes font"},
    {"Up recalls an earlier answer",
     {{menu, "3\n"}, {montant, "77\n"}, {question, "1\n"}, {menu, "3\n"}, {montant, "\x1b[A\x1b[A\x1b[A"}},
     {"77"}, 2, "\r\n77 minutes font 0 jours, 1 heures et 17 minutes.\r\n"},
    {"Up passes over a blank line",
     {{menu, "3\n"}, {montant, "77\n"}, {question, "1\n"}, {menu, "3\n"}, {montant, " \t \n\x1b[A\x1b[A\x1b[A"}},
     {"", "77"}, 2, "\r\n77 minutes font 0 jours, 1 heures et 17 minutes.\r\n"},
    {"Down comes back",
     {{menu, "3\n"}, {montant, "77\n"}, {question, "1\n"}, {menu, "3\n"}, {montant, "\x1b[A\x1b[A\x1b[A\x1b[B"}},
     {}, 0, "\r\n1 minutes font"},
    // A letter outside ASCII, typed or pasted, in the person's locale: one
    // character at a UTF-8 terminal, read as any other letter; no character
    // in the C locale, where its bytes are dropped. So is, in UTF-8, a byte
    // that continues no character, or that begins one that does not come;
    // the key after it is kept.
    {"an e acute shows as one character", minutes("é12"), {"é12"}, 3,
     "0 minutes font 0 jours, 0 heures et 0 minutes."},
    {"one Backspace erases an e acute", minutes("1é\x7f" "2"), {"12"}, 2, "12 minutes font"},
    {"an e acute in the C locale is dropped", minutes("1é2"), {"12"}, 2, "12 minutes font", "xterm", "C"},
    {"a byte that continues no character is dropped", minutes("1\xa9" "2"), {"12"}, 2, "12 minutes font"},
    {"a byte that begins no character is dropped, not the key after it", minutes("1\xe9" "2"), {"12"}, 2,
     "12 minutes font"},
    // Home, End and Delete as the Linux console and rxvt send them, under
    // terminal descriptions that name some of them or none.
    {"Home and End as ESC 1 and 4 under linux", minutes("45\x1b[1~1\x1b[4~6"), {"1456"}, 4, "1456 minutes font",
     "linux"},
    {"Home and End as ESC 7 and 8 under linux", minutes("45\x1b[7~1\x1b[8~6"), {"1456"}, 4, "1456 minutes font",
     "linux"},
    {"Delete as ESC 3 under linux", minutes("192"s + gauche + gauche + "\x1b[3~"), {"12"}, 1, "12 minutes font",
     "linux"},
    {"Home and End as ESC 1 and 4 under dumb", minutes("45\x1b[1~1\x1b[4~6"), {"1456"}, 4, "1456 minutes font",
     "dumb"},
    {"Home and End as ESC 7 and 8 under dumb", minutes("45\x1b[7~1\x1b[8~6"), {"1456"}, 4, "1456 minutes font",
     "dumb"},
    {"Delete as ESC 3 under dumb", minutes("192"s + gauche + gauche + "\x1b[3~"), {"12"}, 1, "12 minutes font",
     "dumb"},
    {"Home and End as ESC 1 and 4 without TERM", minutes("45\x1b[1~1\x1b[4~6"), {"1456"}, 4, "1456 minutes font",
     nullptr},
    {"Home and End as ESC 7 and 8 without TERM", minutes("45\x1b[7~1\x1b[8~6"), {"1456"}, 4, "1456 minutes font",
     nullptr},
    {"Delete as ESC 3 without TERM", minutes("192"s + gauche + gauche + "\x1b[3~"), {"12"}, 1, "12 minutes font",
     nullptr},
};

using LesTouchesDEdition = Table<CasEdition>;

TEST_P(LesTouchesDEdition, DonnentLeNombreAttendu)
{
    const CasEdition& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer({.terme = c.terme, .locale = c.locale}));
    ASSERT_TRUE(repondreATout(c.echanges));
    if (!c.vue.empty()) {
        const int dernier = debutDeReponse.row + static_cast<int>(c.vue.size()) - 1;
        ASSERT_TRUE(montrer(debutDeReponse.row, c.vue, {dernier, c.colonne}));
    }
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir(c.resultat)) << octets;
    finir();
    // The terminal is asked nothing while keys are typed: only at a new size.
    EXPECT_EQ(octets.find("\x1b[6n"), std::string::npos) << octets;
}

INSTANTIATE_TEST_SUITE_P(Terminal, LesTouchesDEdition, testing::ValuesIn(casEdition), nomDuCas<CasEdition>);

// A terminal that the terminal database does not know is edited all the
// same, and the editor's complaint about it stays off the screen.
TEST_F(Terminal, UnTerminalInconnuSEditeSansPlainte)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.terme = "terminal-inconnu"}));
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, std::string("12") + gauche + "3\n"));
    ASSERT_TRUE(voir("132 minutes font")) << octets;
    ASSERT_NO_FATAL_FAILURE(finir());
    EXPECT_EQ(octets.find("terminal-inconnu"), std::string::npos) << octets;
    EXPECT_EQ(erreur(), "");
}

// Answers typed ahead, or pasted, are taken one by one as the questions come,
// each through the editor, which draws it as it takes it: also whole lines
// typed before the program reads them, which the terminal echoed already
// (typed while a shell's editor held the terminal, nobody would have).
struct CasColle {
    const char* nom;
    const char* avant;  // typed before the program starts
    Echanges echanges;
    const char* resultat;
};

const CasColle casColles[] = {
    {"one line", "", {{menu, "2 0 0 0 1 0\n"}}, "Tapez le nombre de jours\r\nCela fait 86400 secondes.\r\n"},
    {"three lines", "", {{menu, "3\n1441\n0\n"}},
     "transformer\r\n1441\r\n1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n"},
    {"three lines typed ahead", "3\n1441\n0\n", {},
     "tapez 4\r\n3\r\nTapez le nombre de minutes que vous voulez transformer\r\n1441\r\n"
     "1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n"},
    {"a line and a half typed ahead", "3\n14", {{montant, "41\n0\n"}},
     "1441\r\n1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n"},
    {"a line typed before its question is recalled by Up", "3\n77\n",
     {{question, "1\n"}, {menu, "3\n"}, {montant, "\x1b[A\x1b[A\x1b[A\n0\n"}},
     "\r\n77 minutes font 0 jours, 1 heures et 17 minutes.\r\n"},
};

using UneLigneOuPlusieursCollees = Table<CasColle>;

TEST_P(UneLigneOuPlusieursCollees, SontPrisesUneAUne)
{
    const CasColle& c = GetParam();
    ASSERT_TRUE(taperAvant(c.avant));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondreATout(c.echanges));
    ASSERT_TRUE(voir(c.resultat)) << octets;
    ASSERT_TRUE(voir(question)) << octets;
    ASSERT_TRUE(repondre(invitation, "x"));
    EXPECT_EQ(attendreFin(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminal, UneLigneOuPlusieursCollees, testing::ValuesIn(casColles), nomDuCas<CasColle>);

// Ctrl-D on an empty line ends the input, whenever it is typed: the cycle in
// progress completes with 0s, and the end comes after its question, as with
// any input. Nothing is written for it: what follows starts right where the
// line would have been.
struct CasFin {
    const char* nom;
    const char* avant;  // typed before the program starts
    Echanges echanges;
    const char* dernierPrompt;
    std::string touches;   // typed there; the end of input among them
    bool desQuIlSAffiche;  // typed the moment the prompt shows, not once the program waits
    const char* suite;     // what shows right after the last prompt
};

constexpr const char* finSurLeMenu =
    "Vous avez fait un choix non valable\r\n\r\nVoulez continuer ?(tapez 1 si oui, tapez 0 si non)\r\n"
    "Appuyez sur une touche";

const CasFin casFins[] = {
    {"typed ahead before anything shows", "\x04", {}, menu, "", true, finSurLeMenu},
    {"the moment a later question shows", "", {{menu, "3\n"}}, montant, "\x04", true,
     "0 minutes font 0 jours, 0 heures et 0 minutes.\r\nVoulez continuer ?(tapez 1 si oui, tapez 0 si non)\r\n"
     "Appuyez sur une touche"},
    {"right after an answer, before the next question", "", {{menu, "2\n"}}, "secondes\r\n", "5\n\x04", false,
     "5\r\nTapez le nombre de minutes\r\nTapez le nombre de heures\r\nTapez le nombre de jours\r\n"
     "Cela fait 5 secondes.\r\nVoulez continuer ?(tapez 1 si oui, tapez 0 si non)\r\nAppuyez sur une touche"},
    {"while the editor waits", "",
     {{menu, "1 5 1\n"}, {"5 secondes font 0 jours, 0 heures, 0 minutes et 5 secondes.\r\n", ""}}, menu, "\x04",
     false, finSurLeMenu},
    // What an end of input typed in line mode becomes if the editor takes
    // the terminal just after it.
    {"a NUL byte while the editor waits", "", {}, menu, std::string(1, '\0'), false, finSurLeMenu},
};

using CtrlDSurUneLigneVide = Table<CasFin>;

TEST_P(CtrlDSurUneLigneVide, TermineLEntree)
{
    const CasFin& c = GetParam();
    ASSERT_TRUE(taperAvant(c.avant));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondreATout(c.echanges));
    if (c.desQuIlSAffiche) {
        ASSERT_TRUE(voir(c.dernierPrompt)) << octets;
        ASSERT_TRUE(taper(c.touches));
    } else {
        ASSERT_TRUE(repondre(c.dernierPrompt, c.touches));
    }
    const std::size_t apresLePrompt = vu;
    ASSERT_TRUE(voir(c.suite)) << octets;
    EXPECT_EQ(vu - std::strlen(c.suite), apresLePrompt) << "something shows before it:\n" << octets;
    EXPECT_EQ(octets.find("^D"), std::string::npos) << octets;
    ASSERT_TRUE(repondre("continuer...", "x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, CtrlDSurUneLigneVide, testing::ValuesIn(casFins), nomDuCas<CasFin>);

// The pause: one key, whichever, unechoed, and nothing left behind it.
struct CasPause {
    const char* nom;
    const char* touche;
};

const CasPause casPause[] = {
    {"a letter", "x"},
    {"Ctrl-C is a key like another", "\x03"},
    {"Ctrl-Z too", "\x1a"},
    {"Ctrl-S too", "\x13"},
    {"Ctrl-Q too", "\x11"},
    {"an arrow leaves nothing for the shell", "\x1b[A"},
};

using LaPause = Table<CasPause>;

TEST_P(LaPause, AttendUneToucheSansEcho)
{
    const CasPause& c = GetParam();
    // Flow control on, as every terminal has it by default.
    termios reglages = avant;
    reglages.c_iflag |= IXON;
    ASSERT_NO_FATAL_FAILURE(adopter(reglages));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3 1441 0\n"));
    ASSERT_TRUE(repondre(invitation, ""));
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(fini()) << "the program did not wait";
    ASSERT_TRUE(taper(c.touche));
    EXPECT_EQ(attendreFin(), 0);
    // The invitation, then only the line end: the key is not echoed.
    voir("\r\n");
    EXPECT_EQ(octets.substr(octets.rfind(invitation)), std::string(invitation) + "\r\n");
    int enAttente = -1;
    ASSERT_EQ(ioctl(esclave, FIONREAD, &enAttente), 0);
    EXPECT_EQ(enAttente, 0);
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, LaPause, testing::ValuesIn(casPause), nomDuCas<CasPause>);

// Whatever ends the program while it edits a line or waits for the key
// gives the terminal back first, and the program still dies of it. A signal
// sent to the program alone reaches it alone, although its parent and a
// sibling share its group. A signal that the parent ignored stays ignored,
// and the dialogue goes on to its end.
struct CasSignal {
    const char* nom;
    bool pendantLaPause;
    int signal;
    const char* touche = nullptr;  // typed instead of sending the signal
    Plan plan = Plan::premier;
    std::vector<int> ignores{};  // by the parent
};

const CasSignal casSignaux[] = {
    {"Ctrl-C while editing", false, SIGINT, "\x03"},
    {"SIGINT while editing", false, SIGINT},
    {"SIGTERM while editing", false, SIGTERM},
    {"SIGHUP while editing", false, SIGHUP},
    {"SIGQUIT while editing", false, SIGQUIT},
    {"SIGINT during the pause", true, SIGINT},
    {"SIGTERM during the pause", true, SIGTERM},
    {"SIGHUP during the pause", true, SIGHUP},
    {"SIGQUIT during the pause", true, SIGQUIT},
    {"SIGTERM to the program alone while editing", false, SIGTERM, nullptr, Plan::script},
    {"SIGINT to the program alone while editing", false, SIGINT, nullptr, Plan::script},
    {"SIGHUP to the program alone while editing", false, SIGHUP, nullptr, Plan::script},
    {"SIGQUIT to the program alone while editing", false, SIGQUIT, nullptr, Plan::script},
    {"SIGTERM to the program alone during the pause", true, SIGTERM, nullptr, Plan::script},
    {"SIGINT to the program alone during the pause", true, SIGINT, nullptr, Plan::script},
    {"SIGHUP to the program alone during the pause", true, SIGHUP, nullptr, Plan::script},
    {"SIGQUIT to the program alone during the pause", true, SIGQUIT, nullptr, Plan::script},
    {"Ctrl-C ignored by the parent", false, SIGINT, "\x03", Plan::premier, {SIGINT, SIGQUIT}},
    {"Ctrl-backslash ignored by the parent", false, SIGQUIT, "\x1c", Plan::premier, {SIGINT, SIGQUIT}},
    {"SIGINT ignored by the parent", false, SIGINT, nullptr, Plan::premier, {SIGINT, SIGQUIT}},
    {"SIGINT ignored by the parent during the pause", true, SIGINT, nullptr, Plan::premier, {SIGINT, SIGQUIT}},
    {"SIGTERM ignored by the parent", false, SIGTERM, nullptr, Plan::premier, {SIGTERM}},
    {"SIGHUP ignored by the parent", false, SIGHUP, nullptr, Plan::premier, {SIGHUP}},
    {"Ctrl-Z ignored by the parent", false, SIGTSTP, "\x1a", Plan::premier, {SIGTSTP}},
    // Every other signal that ends a program, and the faults, sent from
    // outside; a sanitizer, if any, leaves them to the program.
    {"SIGUSR1 while editing", false, SIGUSR1},
    {"SIGUSR2 while editing", false, SIGUSR2},
    {"SIGALRM while editing", false, SIGALRM},
    {"SIGVTALRM while editing", false, SIGVTALRM},
    {"SIGPROF while editing", false, SIGPROF},
    {"SIGXCPU while editing", false, SIGXCPU},
    {"SIGIO while editing", false, SIGIO},
    {"SIGPWR while editing", false, SIGPWR},
    {"SIGSYS while editing", false, SIGSYS},
    {"SIGSTKFLT while editing", false, SIGSTKFLT},
    {"the first real-time signal while editing", false, SIGRTMIN},
    {"a real-time signal while editing", false, SIGRTMIN + 3},
    {"the last real-time signal while editing", false, SIGRTMAX},
    {"SIGABRT while editing", false, SIGABRT},
    {"SIGSEGV while editing", false, SIGSEGV},
    {"SIGBUS while editing", false, SIGBUS},
    {"SIGFPE while editing", false, SIGFPE},
    {"SIGILL while editing", false, SIGILL},
    {"SIGTRAP while editing", false, SIGTRAP},
    {"SIGUSR1 during the pause", true, SIGUSR1},
    {"SIGSEGV during the pause", true, SIGSEGV},
    {"the last real-time signal during the pause", true, SIGRTMAX},
    {"SIGUSR1 ignored by the parent", false, SIGUSR1, nullptr, Plan::premier, {SIGUSR1}},
    {"SIGALRM ignored by the parent during the pause", true, SIGALRM, nullptr, Plan::premier, {SIGALRM}},
};

using UnSignal = Table<CasSignal>;

TEST_P(UnSignal, TermineLeProgrammeSeulOuResteIgnore)
{
    const CasSignal& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer({.plan = c.plan, .ignores = c.ignores, .sansSanitizer = true}));
    ASSERT_TRUE(amener(c.pendantLaPause));
    ASSERT_TRUE(provoquer(c.touche, c.signal));
    if (c.ignores.empty()) {
        EXPECT_EQ(attendreFin(), 128 + c.signal) << etat();
        EXPECT_TRUE(memesReglages());
        if (c.plan == Plan::script) {
            ASSERT_TRUE(std::ifstream(dossier + "/signaux").is_open()) << "the parent noted nothing at all";
            EXPECT_EQ(contenu(dossier + "/signaux"), "") << "the parent or the sibling got a signal";
        }
    } else if (c.pendantLaPause) {
        ASSERT_TRUE(taper("x"));
        EXPECT_EQ(attendreFin(), 0);
        EXPECT_TRUE(memesReglages());
    } else {
        ASSERT_TRUE(taper("2\n"));
        ASSERT_TRUE(voir("12 minutes font")) << octets;
        finir();
    }
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnSignal, testing::ValuesIn(casSignaux), nomDuCas<CasSignal>);

// A fault from a stack overflow, here in the middle of an edited line,
// leaves no stack for a handler: the program's handler has one of its own,
// gives the terminal back, and the program dies of the fault all the same.
TEST_F(Terminal, UnDebordementDePileRendLeTerminal)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.precharge = DUREES_DEBORDEMENT, .sansSanitizer = true}));
    ASSERT_TRUE(voir(menu)) << octets;
    EXPECT_EQ(attendreFin(), 128 + SIGSEGV) << etat();
    EXPECT_TRUE(memesReglages());
}

// A handler set before main, as a sanitizer or a profiler sets its own,
// stays in place: the signal is its business, and the dialogue goes on.
TEST_F(Terminal, UnTraitantPrealableResteEnPlace)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.precharge = DUREES_TRAITANT_PREALABLE}));
    ASSERT_TRUE(amener(false));
    ASSERT_TRUE(provoquer(nullptr, SIGUSR1));
    for (int i = 0; i < 1000 && erreur().empty(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(erreur(), "SIGUSR1 pris avant main\n");
    ASSERT_TRUE(taper("2\n"));
    ASSERT_TRUE(voir("12 minutes font")) << octets;
    finir();
}

// Stopped, the program leaves the terminal as it found it; continued, it
// takes up the line being edited, or the pause's invitation, shown again
// where the shell left the cursor. Each stop is like the first.
struct CasArret {
    const char* nom;
    bool pendantLaPause;
    const char* touche;  // typed instead of sending SIGTSTP
    int arrets = 1;
    bool puisALaPause = false;  // after the line, a stop during the pause too
};

const CasArret casArrets[] = {
    {"Ctrl-Z while editing", false, "\x1a"},
    {"SIGTSTP while editing", false, nullptr},
    {"SIGTSTP during the pause", true, nullptr},
    {"SIGTSTP twice during the pause", true, nullptr, 2},
    {"Ctrl-Z twice on a line, then SIGTSTP during the pause", false, "\x1a", 2, true},
};

using UnArret = Table<CasArret>;

TEST_P(UnArret, RendLeTerminalEtLaReprisePoursuit)
{
    const CasArret& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(amener(c.pendantLaPause));
    for (int i = 0; i < c.arrets; ++i) {
        ASSERT_TRUE(arreterPuisReprendre(c.touche)) << "stop " << i + 1;
        if (!c.pendantLaPause) {
            ASSERT_TRUE(voir("1")) << "the line being edited is not shown again:\n" << octets;
        } else {
            ASSERT_TRUE(voir(invitation)) << "the invitation is not shown again:\n" << octets;
        }
    }
    if (c.pendantLaPause) {
        ASSERT_TRUE(taper("x"));
        EXPECT_EQ(attendreFin(), 0);
        EXPECT_TRUE(memesReglages());
        return;
    }
    ASSERT_TRUE(taper("2\n"));
    ASSERT_TRUE(voir("12 minutes font")) << octets;
    if (!c.puisALaPause) {
        finir();
        return;
    }
    ASSERT_TRUE(repondre(question, "0\n"));
    ASSERT_TRUE(repondre(invitation, ""));
    ASSERT_TRUE(arreterPuisReprendre(nullptr)) << "the stop during the pause";
    ASSERT_TRUE(voir(invitation)) << "the invitation is not shown again:\n" << octets;
    ASSERT_TRUE(taper("x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnArret, testing::ValuesIn(casArrets), nomDuCas<CasArret>);

// Continued, the program shows its line once, with the cursor where it
// was: after a bare SIGCONT, which changed nothing on the screen, the line
// stays as it is; after a stop, continued in the background (bg), then
// brought back (fg), it is drawn again once, on the row that the shell
// began, over a key typed meanwhile, which the terminal echoed there. A
// key typed goes where the cursor is.
struct CasReprise {
    const char* nom;
    int reprises;         // bare SIGCONTs, one after the other
    bool arretEnArriere;  // Ctrl-Z, bg, then fg
};

const CasReprise casReprises[] = {
    {"a bare SIGCONT", 1, false},
    {"three bare SIGCONTs", 3, false},
    {"Ctrl-Z, bg, then fg", 0, true},
};

using UneReprise = Table<CasReprise>;

TEST_P(UneReprise, MontreLaLigneUneFois)
{
    // A line of two rows, the cursor on the second.
    const CasReprise& c = GetParam();
    const std::string lettres(90, 'a');
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, lettres + "12" + gauche));
    int rang = debutDeReponse.row;
    ASSERT_TRUE(montrer(rang, {lettres.substr(0, 80), lettres.substr(80) + "12", ""}, {rang + 1, 11}));
    for (int i = 0; i < c.reprises; ++i) {
        ASSERT_TRUE(envoyer(SIGCONT));
        ASSERT_TRUE(pris(SIGCONT)) << etat();
    }
    if (c.arretEnArriere) {
        ASSERT_TRUE(taper("\x1a"));
        ASSERT_TRUE(arrete()) << etat();
        ASSERT_TRUE(ordonner(enArriere));
        ASSERT_TRUE(envoyer(SIGCONT));
        // In the background, taking its mode again stops it.
        ASSERT_TRUE(arrete()) << etat();
        ASSERT_TRUE(taper("3"));
        ASSERT_TRUE(voir("3")) << "the terminal does not echo the key:\n" << octets;
        ASSERT_TRUE(ordonner(auPremierPlan));
        ASSERT_TRUE(envoyer(SIGCONT));
        ASSERT_TRUE(attendreLesTouches()) << etat();
        rang += 2;
    } else {
        ASSERT_TRUE(taper("3"));
    }
    ASSERT_TRUE(montrer(rang, {lettres.substr(0, 80), lettres.substr(80) + "132", ""}, {rang + 1, 12}));
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir("0 minutes font")) << octets;
    finir();
}

INSTANTIATE_TEST_SUITE_P(Terminal, UneReprise, testing::ValuesIn(casReprises), nomDuCas<CasReprise>);

// Stopped while it waits for the terminal to say where its cursor is (here
// a terminal that never answers, at a new size), then continued in the
// background: the program takes its mode again once in the foreground, and
// edits there, not in the terminal's line mode.
TEST_F(Terminal, ArreteEnAttendantLaPositionPuisRepriseEnArriere)
{
    repond = false;
    ASSERT_TRUE(redimensionner(24, 60));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, std::string(115, 'a')));
    ASSERT_TRUE(montrer(debutDeReponse.row + 1, {std::string(55, 'a')}, {debutDeReponse.row + 1, 55}));
    ASSERT_TRUE(redimensionner(24, 55));
    ASSERT_TRUE(voir("\x1b[6n")) << octets;
    ASSERT_TRUE(envoyer(SIGTSTP));
    ASSERT_TRUE(arrete()) << etat();
    ASSERT_TRUE(ordonner(enArriere));
    ASSERT_TRUE(envoyer(SIGCONT));
    ASSERT_TRUE(arrete()) << etat();
    ASSERT_TRUE(ordonner(auPremierPlan));
    ASSERT_TRUE(envoyer(SIGCONT));
    ASSERT_TRUE(attendreLesTouches()) << etat();
    ASSERT_TRUE(taper("\x15" "12" + std::string(gauche) + "3\n"));
    ASSERT_TRUE(voir("132 minutes font")) << octets;
    finir();
}

// A bare SIGCONT during the pause, with no stop before it: nothing was
// written over the invitation, and it is not shown again.
TEST_F(Terminal, UneRepriseSansArretNeRemontrePasLaPause)
{
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(amener(true));
    ASSERT_TRUE(envoyer(SIGCONT));
    ASSERT_TRUE(pris(SIGCONT)) << etat();
    ASSERT_TRUE(taper("x"));
    EXPECT_EQ(attendreFin(), 0);
    toutRecevoir();
    EXPECT_EQ(octets.substr(octets.find(invitation)), std::string(invitation) + "\r\n");
    EXPECT_TRUE(memesReglages());
}

// Where the terminal cannot be read, or not even set, the dialogue ends at
// once as at the end of input, and the pause gives up instead of waiting or
// looping. The read that failed is told on standard error, with status 1:
// an orphaned group, whose terminal the editor cannot set, failed too, and
// nobody typed an end of input there.
struct CasInutilisable {
    const char* nom;
    Plan plan;
    int statut;
    const char* erreur;
};

const CasInutilisable casInutilisables[] = {
    {"reading fails", Plan::arriere, 1,
     "durees : impossible de lire l'entrée standard : erreur d'entrée-sortie\n"},
    {"setting the terminal fails too", Plan::orphelin, 1,
     "durees : impossible de lire l'entrée standard : erreur d'entrée-sortie\n"},
};

using UnTerminalInutilisable = Table<CasInutilisable>;

TEST_P(UnTerminalInutilisable, NeRetientPas)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.plan = GetParam().plan}));
    EXPECT_EQ(attendreFin(), GetParam().statut);
    EXPECT_TRUE(voir("Vous avez fait un choix non valable\r\n\r\nVoulez continuer ?(tapez 1 si oui, tapez 0 si "
                     "non)\r\nAppuyez sur une touche pour continuer...\r\n"))
        << octets;
    EXPECT_EQ(erreur(), GetParam().erreur);
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnTerminalInutilisable, testing::ValuesIn(casInutilisables),
                         nomDuCas<CasInutilisable>);

// The terminal of the input hangs up while a line is edited, the program
// ignoring SIGHUP, its output on another terminal that stays: the read
// fails, and is told as a read at a terminal gone away, with status 1,
// whatever an earlier call left in errno (here a wait that a new window
// size interrupted).
TEST_F(Terminal, UnRaccrochageDeLEntreeEstUneLectureEchouee)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.sortie = Cote::autreTerminal, .ignores = {SIGHUP}}));
    ASSERT_TRUE(attendreLesTouches());
    ASSERT_TRUE(redimensionner(24, 70));
    ASSERT_TRUE(pris(SIGWINCH)) << etat();
    close(maitre);
    maitre = -1;
    EXPECT_EQ(attendreFin(), 1) << etat();
    EXPECT_EQ(erreur(), "durees : impossible de lire l'entrée standard : erreur d'entrée-sortie\n");
}

// The terminal hangs up (its window closed) while a line is edited, the
// program ignoring SIGHUP (nohup): the line fails as a read at a terminal
// gone away, not as an end of input that nobody typed. The dialogue then
// writes what follows, which fails first on a terminal gone: that failure
// is told, and the program ends with status 1 at once, without a pause.
TEST_F(Terminal, UnRaccrochageIgnoreEstUnEchec)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.ignores = {SIGHUP}}));
    ASSERT_TRUE(amener(false));
    close(maitre);
    maitre = -1;
    EXPECT_EQ(attendreFin(), 1) << etat();
    EXPECT_EQ(erreur(), "durees : impossible d'écrire sur la sortie standard : erreur d'entrée-sortie\n");
}

// What a terminal of standard output's own, whose other end is `maitre`,
// shows, kept in `ecrit`, until `attendu` is there; false after 10 s.
bool lireJusqua(int maitre, std::string& ecrit, const std::string& attendu)
{
    const auto limite = std::chrono::steady_clock::now() + 10s;
    char bloc[4096];
    while (ecrit.find(attendu) == std::string::npos && std::chrono::steady_clock::now() < limite) {
        pollfd sortie{maitre, POLLIN, 0};
        if (poll(&sortie, 1, 50) > 0) {
            const ssize_t n = read(maitre, bloc, sizeof bloc);
            if (n <= 0)
                break;
            ecrit.append(bloc, static_cast<std::size_t>(n));
        }
    }
    return ecrit.find(attendu) != std::string::npos;
}

// Standard output on a terminal of its own, which hangs up while the last
// answer is typed at standard input's: the pause's invitation cannot be
// written, and the run ends as on any failed write: the terminal given back,
// one line, status 1.
TEST_F(Terminal, UneInvitationQuiNePeutPasSEcrireEstUnEchec)
{
    int maitreSortie = -1;
    int esclaveSortie = -1;
    ASSERT_EQ(openpty(&maitreSortie, &esclaveSortie, nullptr, nullptr, nullptr), 0);
    ASSERT_NO_FATAL_FAILURE(lancer({.autreSortie = esclaveSortie, .autreMaitre = maitreSortie}));
    close(esclaveSortie);
    std::string ecrit;
    const auto attendre = [&](const std::string& attendu) { return lireJusqua(maitreSortie, ecrit, attendu); };
    ASSERT_TRUE(attendre("tapez 4\r\n")) << ecrit;
    ASSERT_EQ(write(maitre, "5\r", 2), 2);
    ASSERT_TRUE(attendre("tapez 0 si non)\r\n")) << ecrit;
    close(maitreSortie);
    ASSERT_EQ(write(maitre, "0\r", 2), 2);
    EXPECT_EQ(attendreFin(), 1) << etat();
    EXPECT_EQ(erreur(), "durees : impossible d'écrire sur la sortie standard : erreur d'entrée-sortie\n");
    EXPECT_TRUE(memesReglages());
}

// Standard output on a terminal of its own, which hangs up while a line is
// edited at standard input's: the line drawn again cannot be written, and
// the run ends there, as on any failed write: the terminal given back, one
// line, status 1, with no key after it. Each row draws the line again.
struct CasRedessin {
    const char* nom;
    const char* touche;        // typed, or
    unsigned short colonnes;   // the window's new width
};

const CasRedessin casRedessins[] = {
    {"Ctrl-L", "\f", 0},
    {"a new width", nullptr, 40},
};

using UnRedessinQuiNePeutPasSEcrire = Table<CasRedessin>;

TEST_P(UnRedessinQuiNePeutPasSEcrire, EstUnEchec)
{
    const CasRedessin& c = GetParam();
    int maitreSortie = -1;
    int esclaveSortie = -1;
    ASSERT_EQ(openpty(&maitreSortie, &esclaveSortie, nullptr, nullptr, nullptr), 0);
    ASSERT_NO_FATAL_FAILURE(lancer({.autreSortie = esclaveSortie, .autreMaitre = maitreSortie}));
    close(esclaveSortie);
    std::string ecrit;
    ASSERT_TRUE(lireJusqua(maitreSortie, ecrit, menu)) << ecrit;
    ASSERT_TRUE(taper("12"));
    ASSERT_TRUE(lireJusqua(maitreSortie, ecrit, "12")) << ecrit;
    close(maitreSortie);
    if (c.touche != nullptr)
        ASSERT_TRUE(taper(c.touche));
    else
        ASSERT_TRUE(redimensionner(24, c.colonnes));
    EXPECT_EQ(attendreFin(), 1) << etat();
    EXPECT_EQ(erreur(), "durees : impossible d'écrire sur la sortie standard : erreur d'entrée-sortie\n");
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnRedessinQuiNePeutPasSEcrire, testing::ValuesIn(casRedessins),
                         nomDuCas<CasRedessin>);

// Between two edited lines the terminal is the person's own, as set: here
// without the CR that it would otherwise put before each line feed.
TEST_F(Terminal, EntreDeuxLignesLeTerminalEstCeluiDeLaPersonne)
{
    termios reglages = avant;
    reglages.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    ASSERT_NO_FATAL_FAILURE(adopter(reglages));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre("tapez 4\n", "3\n"));
    ASSERT_TRUE(repondre("transformer\n", "1441\n"));
    ASSERT_TRUE(voir("1441 minutes font 1 jours, 0 heures et 1 minutes.\nVoulez continuer ?")) << octets;
    ASSERT_TRUE(repondre("non)\n", "0\n"));
    ASSERT_TRUE(repondre(invitation, "x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
}

// An editor that cannot be set up (here its history cannot be made): the
// dialogue goes on from the terminal in line mode, and the terminal is the
// person's own from the first line written, not the one that the editor's
// set-up had made, and an answer typed ahead is still there. The person's
// settings here lack the CR that the editor's would put before each line
// feed.
TEST_F(Terminal, UnEditeurImpossibleRendLeTerminal)
{
    termios reglages = avant;
    reglages.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    ASSERT_NO_FATAL_FAILURE(adopter(reglages));
    ASSERT_TRUE(taperAvant("3\n"));
    ASSERT_NO_FATAL_FAILURE(lancer({.precharge = DUREES_SANS_HISTORIQUE}));
    ASSERT_TRUE(voir("tapez 4")) << octets;
    EXPECT_TRUE(memesReglages()) << "the terminal is left as the editor's set-up made it";
    ASSERT_TRUE(voir("transformer")) << "the answer typed ahead is lost:\n" << octets;
    ASSERT_TRUE(taper("1441 0\n"));
    ASSERT_TRUE(voir("1441 minutes font 1 jours, 0 heures et 1 minutes.\n")) << octets;
    ASSERT_TRUE(repondre(invitation, "x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
    EXPECT_EQ(erreur(), "");
}

// libedit is loaded only to edit, and may fail to load: a broken copy found
// first, one so damaged that loading it faults, or one that loads but lacks
// a function that the editor calls. One line on standard error says why
// the keys do not edit, with what the loader said, or the signal that the
// load ended on, and the dialogue goes on in the terminal's line mode, with
// its pause, the terminal left as it was.
struct CasSansLibedit {
    const char* nom;
    const char* dossier;  // LD_LIBRARY_PATH; null: the system's copy, cut short
    std::string raison;   // between brackets
};

const CasSansLibedit casSansLibedit[] = {
    {"a broken copy", DUREES_SANS_LIBEDIT, DUREES_SANS_LIBEDIT "/" DUREES_LIBEDIT ": file too short"},
    // Mapped past the end of the file.
    {"a copy cut short", nullptr, "son chargement se termine par le signal SIGBUS"},
    // The look-up is in the whole program; the library's file is named.
    {"a copy that lacks a function", DUREES_LIBEDIT_INCOMPLETE,
     DUREES_LIBEDIT_INCOMPLETE "/" DUREES_LIBEDIT ": undefined symbol: history"},
};

using SansLibedit = Table<CasSansLibedit>;

TEST_P(SansLibedit, LesReponsesSeTapentSansEdition)
{
    const CasSansLibedit& c = GetParam();
    std::string dossierDeLaCopie = c.dossier != nullptr ? c.dossier : dossier + "/coupee";
    if (c.dossier == nullptr) {
        ASSERT_EQ(mkdir(dossierDeLaCopie.c_str(), 0700), 0);
        std::ofstream(dossierDeLaCopie + "/" DUREES_LIBEDIT, std::ios::binary)
            << contenu(DUREES_LIBEDIT_SYSTEME).substr(0, 5000);
    }
    // A sanitizer leaves the faults of the load to their default action.
    ASSERT_NO_FATAL_FAILURE(lancer({.sansSanitizer = true, .bibliotheques = dossierDeLaCopie.c_str()}));
    ASSERT_TRUE(voir(menu)) << octets << erreur();
    ASSERT_TRUE(taper("3 1441 0\n"));
    ASSERT_TRUE(voir("1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n")) << octets;
    ASSERT_TRUE(repondre(invitation, "x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
    EXPECT_EQ(erreur(), "durees : la bibliothèque " DUREES_LIBEDIT " ne peut pas être chargée (" + c.raison +
                            ") : les réponses se tapent sans édition (ni flèches, ni rappel des lignes)\n");
}

INSTANTIATE_TEST_SUITE_P(Terminal, SansLibedit, testing::ValuesIn(casSansLibedit), nomDuCas<CasSansLibedit>);

// One conversion from the command line, at a terminal: its result line and
// nothing else, and the program ends at once, without a key, leaving the
// terminal's settings alone. A pause, or an editor waiting for a line, would
// keep it there until the time-out.
TEST_F(Terminal, UneConversionEnArgumentsNAttendPas)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.arguments = {"3", "1441"}}));
    EXPECT_EQ(attendreFin(), 0);
    toutRecevoir();
    EXPECT_EQ(octets, "1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n");
    EXPECT_TRUE(montrer(0, {"1441 minutes font 1 jours, 0 heures et 1 minutes.", ""}, {1, 0}));
    EXPECT_EQ(erreur(), "");
    EXPECT_TRUE(memesReglages());
}

// When the window changes size, the line being edited is drawn again at the
// new width: a line that wrapped at 10 columns shows whole on one row of 40.
TEST_F(Terminal, UneNouvelleTailleRedessineLaLigne)
{
    ASSERT_TRUE(redimensionner(24, 10));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, "0000000000012"));
    ASSERT_TRUE(voir("012")) << octets;
    ASSERT_EQ(octets.find("0000000000012"), std::string::npos) << "the line does not wrap:\n" << octets;
    ASSERT_TRUE(redimensionner(24, 40));
    ASSERT_TRUE(voir("0000000000012")) << "the line is not drawn again:\n" << octets;
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir("12 minutes font")) << octets;
    finir();
}

// The same on the screen, for a line that wraps: made narrower or wider,
// the line shows once and whole from the row where it starts, on rows that
// follow each other, with the cursor where it was in the text, nothing left
// of the earlier drawing, and the question above it untouched. Rows and
// columns are the screen's: a letter such as "é" takes two bytes and one
// column, "日" three bytes and two columns. The emulator, as many terminals,
// leaves what it shows where it was when the width changes, without
// rewrapping it (the tmux test has the terminals that rewrap); the widths
// are never narrower than the question above the line. The program asks the
// emulator where its cursor is when that decides the rows; one row has an
// emulator that never answers.
struct CasTaille {
    const char* nom;
    const char* lettres;  // UTF-8, typed in turn again and again
    int largeur;          // the columns that each takes
    int nombre;           // how many are typed
    int gauches;          // Left keys typed after them
    std::vector<int> colonnes;  // the widths in turn, the first at the start
    bool repond = true;   // the emulator answers the program
    int enTrop = 0;       // letters typed after them, then erased by Backspace
    long long questions = 0;  // when set, how many times the emulator is asked
};

const CasTaille casTailles[] = {
    {"the cursor at the end", "abcdefghijklmnopqrstuvwxyz", 1, 115, 0, {60, 55, 120}},
    {"the cursor in the middle", "abcdefghijklmnopqrstuvwxyz", 1, 115, 50, {60, 55, 120}},
    {"e acute, the cursor at the end", "éèêëàâîïôûùç", 1, 70, 0, {60, 120, 56}},
    {"e acute, the cursor in the middle", "éèêëàâîïôûùç", 1, 70, 5, {60, 120, 56}},
    {"wide letters, the cursor at the end", "日月火水木金土", 2, 40, 0, {60, 120, 56}},
    {"wide letters, the cursor in the middle", "日月火水木金土", 2, 40, 12, {60, 120, 56}},
    {"wide letters at an odd width", "日月火水木金土", 2, 40, 0, {60, 55, 120}},
    {"a terminal that never answers", "éèêëàâîïôûùç", 1, 70, 0, {60, 120, 56}, false},
    // Asked once for its kind (from 120 columns to 110, below), a terminal
    // that does not answer is asked again only where the rows depend on it.
    {"a terminal that never answers, asked once for its kind", "abcdefghijklmnopqrstuvwxyz", 1, 180, 0,
     {120, 110, 100}, false, 0, 1},
    // Text that fills its rows exactly at some widths. Between two such
    // widths, the cursor at a row's start either way, the emulator is taken
    // for a terminal that rewraps, unless it showed at an earlier width
    // that it leaves its text (from 60 columns to 120), by the rows or by
    // the column alone.
    {"letters that fill their rows", "abcdefghijklmnopqrstuvwxyz", 1, 120, 0, {80, 60, 80, 120}},
    {"letters that fill their rows at two widths in turn", "abcdefghijklmnopqrstuvwxyz", 1, 120, 0, {80, 60, 120}},
    // From 120 columns to 110 the rows are the same either way, and the
    // cursor's column tells the kind; at 60 the letters fill their rows and
    // the cursor's column, cut to the last one, fits both.
    {"letters that fill their rows after a width that tells by the column", "abcdefghijklmnopqrstuvwxyz", 1, 180, 0,
     {120, 110, 60}},
    {"letters that fill their rows, the cursor at a row's start", "abcdefghijklmnopqrstuvwxyz", 1, 120, 60,
     {80, 60, 80, 120}},
    {"letters that fill their rows, the cursor in the middle", "abcdefghijklmnopqrstuvwxyz", 1, 120, 30,
     {80, 60, 80, 120}},
    // On row 1 at either width: the emulator, asked, keeps its cursor there.
    {"letters that come to fill one row", "abcdefghijklmnopqrstuvwxyz", 1, 100, 0, {60, 100}},
    // Letters that fill a row once the two after them are erased: the
    // program joins the row below to them again, for the terminals that
    // rewrap, and this one shows the same.
    {"letters that fill a row once two are erased", "abcdefghijklmnopqrstuvwxyz", 1, 60, 0, {60, 56, 120}, true, 2},
};

using UneNouvelleTaille = Table<CasTaille>;

TEST_P(UneNouvelleTaille, MontreLaLigneUneFoisEntiere)
{
    const CasTaille& c = GetParam();
    repond = c.repond;
    const std::vector<std::string> ligne = enBoucle(c.lettres, c.nombre);
    std::string touches;
    for (const std::string& lettre : ligne)
        touches += lettre;
    touches += std::string(static_cast<std::size_t>(c.enTrop), '0') + std::string(static_cast<std::size_t>(c.enTrop), '\x7f');
    for (int i = 0; i < c.gauches; ++i)
        touches += gauche;
    const int position = c.nombre - c.gauches;  // in characters

    ASSERT_TRUE(redimensionner(24, static_cast<unsigned short>(c.colonnes.front())));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, touches));
    const int debut = debutDeReponse.row;
    for (std::size_t i = 0; i < c.colonnes.size(); ++i) {
        const int colonnes = c.colonnes[i];
        if (i > 0) {
            ASSERT_TRUE(redimensionner(24, static_cast<unsigned short>(colonnes)));
        }
        auto rangees = decouper(ligne, c.largeur, colonnes);
        rangees.resize(4);
        rangees.insert(rangees.begin(), "Tapez le nombre de minutes que vous voulez transformer");
        const int parRang = colonnes / c.largeur;
        ASSERT_TRUE(montrer(debut - 1, rangees, {debut + position / parRang, position % parRang * c.largeur}))
            << "at " << colonnes << " columns";
    }
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir("\r\n0 minutes font 0 jours, 0 heures et 0 minutes.")) << octets;
    finir();
    // The answers went through the program's question, or nowhere.
    EXPECT_NE(octets.find("\x1b[6n"), std::string::npos) << "the terminal was never asked";
    if (c.questions > 0) {
        EXPECT_EQ(occurrences(octets, "\x1b[6n"), c.questions) << octets;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminal, UneNouvelleTaille, testing::ValuesIn(casTailles), nomDuCas<CasTaille>);

// Letters that fill their rows at 40 columns, from 60: the cursor at a
// row's start either way, on another row in each kind, and no answer has
// told this emulator's kind yet. The line is drawn as Ctrl-L draws it, from
// the top row of a cleared screen, where it shows right on either kind.
TEST_F(Terminal, UneTailleQuiNeDitPasLeGenreEffaceLEcran)
{
    const std::vector<std::string> ligne = enBoucle("abcdefghijklmnopqrstuvwxyz", 120);
    std::string touches;
    for (const std::string& lettre : ligne)
        touches += lettre;
    ASSERT_TRUE(redimensionner(24, 60));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, touches));
    const int debut = debutDeReponse.row;
    ASSERT_TRUE(montrer(debut, decouper(ligne, 1, 60), {debut + 2, 0}));
    ASSERT_TRUE(redimensionner(24, 40));
    std::vector<std::string> rangees = decouper(ligne, 1, 40);
    rangees.resize(24);
    ASSERT_TRUE(montrer(0, rangees, {3, 0}));
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir("\r\n0 minutes font 0 jours, 0 heures et 0 minutes.")) << octets;
    finir();
}

// A key typed while the window changes size: before the program has asked
// the terminal where its cursor is, or once it waits for the answer, which
// comes after the key, or never comes. The key is taken at once, after
// those typed before it, and shows at the end of the line drawn again.
struct CasToucheEnRedimensionnant {
    const char* nom;
    bool repond;           // the terminal answers
    bool apresLaQuestion;  // the key typed once the question is seen
};

const CasToucheEnRedimensionnant casTouchesEnRedimensionnant[] = {
    {"at once, a terminal that answers", true, false},
    {"at once, a terminal that never answers", false, false},
    {"before the answer", true, true},
    {"during the wait for an answer that never comes", false, true},
};

using UneTouchePendantUneNouvelleTaille = Table<CasToucheEnRedimensionnant>;

TEST_P(UneTouchePendantUneNouvelleTaille, VientALaSuite)
{
    const CasToucheEnRedimensionnant& c = GetParam();
    repond = c.repond && !c.apresLaQuestion;
    ASSERT_TRUE(redimensionner(24, 60));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, std::string(115, '0')));
    const int debut = debutDeReponse.row;
    ASSERT_TRUE(montrer(debut + 1, {std::string(55, '0')}, {debut + 1, 55}));
    // At once: the emulator sees nothing of the program's question before
    // the key. After the question: the emulator's answer, typed after the
    // key, is the one that it would have given.
    ASSERT_TRUE(redimensionner(24, 55));
    if (c.apresLaQuestion) {
        ASSERT_TRUE(voir("\x1b[6n")) << octets;
    }
    ASSERT_TRUE(taper("7"));
    if (c.apresLaQuestion && c.repond) {
        const VTermPos ici = curseur();
        ASSERT_TRUE(taper("\x1b[" + std::to_string(ici.row + 1) + ";" + std::to_string(ici.col + 1) + "R"));
    }
    repond = c.repond;
    ASSERT_TRUE(montrer(debut, {std::string(55, '0'), std::string(55, '0'), "000007", ""}, {debut + 2, 6}));
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir("7 minutes font")) << octets;
    finir();
}

INSTANTIATE_TEST_SUITE_P(Terminal, UneTouchePendantUneNouvelleTaille, testing::ValuesIn(casTouchesEnRedimensionnant),
                         nomDuCas<CasToucheEnRedimensionnant>);

// The editor driven at random on this terminal, which leaves its text
// where it is at a new size: each session (seanceAleatoire.h) draws a
// window, then editing keys, runs of letters ("é", the wide "日"), Ctrl-L,
// Enter, resizes, SIGCONT and keys typed during a resize. Several resizes in
// a row are taken one at a time here; the tmux test has them at once. After
// each step the test waits for a settled state, never for a time: the
// program asleep in its wait for a key with no signal pending, no key left
// unread, nothing written left unshown. Then every row of the screen and the
// cursor must be the model's (modeleDeLigne.h, EcranSansRepli).
class AuHasard : public Terminal, public testing::WithParamInterface<Lot> {
protected:
    // One session on a terminal set up anew.
    std::string jouerDeNouveau(const Session& s)
    {
        TearDown();
        SetUp();
        if (HasFatalFailure())
            return "the terminal could not be set up";
        std::string ecart = jouer(s);
        if (HasFatalFailure())
            ecart += "\n(the program could not be started)";
        return ecart;
    }

    std::string jouer(const Session& s)
    {
        ecran = {s.colonnes, s.rangs, larges};
        ligne = {};
        dialogue = {};
        effacementsVus = octets.size();
        effacementsAttendus = 0;
        indecis = false;
        if (!redimensionner(static_cast<unsigned short>(s.rangs), static_cast<unsigned short>(s.colonnes)))
            return "no size for the terminal";
        lancer();
        if (HasFatalFailure())
            return "the program did not start";
        if (!voir(menu))
            return "no menu:\n" + dessin();
        // The counts from the first wait for a key on: before it, the
        // program reads files of its own.
        for (auto limite = std::chrono::steady_clock::now() + 10s;
             !(proc("syscall").starts_with(std::to_string(SYS_ppoll) + " ") && attendreLesTouches());) {
            if (std::chrono::steady_clock::now() > limite)
                return "the program never waits for a key";
            recevoir(1ms);
        }
        lus = compte("rchar: ");
        tapesAuCalme = tapes;
        ecritsAuCalme = 0;
        recusAuCalme = 0;
        ajouterLaSuite();
        if (std::string e = comparer("the start"); !e.empty())
            return e;
        int numero = 0;
        for (const Action& a : s.actions) {
            ++numero;
            if (std::string e = agir(a); !e.empty())
                return e;
            if (dialogue.fini)
                return "";
            if (std::string e = comparer("action " + std::to_string(numero) + " (" + decrire(a) + ")"); !e.empty())
                return e;
        }
        return "";
    }

    // The dialogue's lines for the answers so far, up to the next read.
    void ajouterLaSuite()
    {
        for (const std::string& l : dialogue.suite())
            ecran.ecrire(l);
    }

    std::string agir(const Action& a)
    {
        switch (a.genre) {
        case Action::touche: {
            static const char* const touches[] = {"", "\x1b[D", "\x1b[C", "\x1b[H", "\x1b[F", "\x01", "\x05", "\x7f",
                                                  "\x1b[3~", "\x15", "\x17", "\x0b"};
            ligne.taper(a.t);
            return taper(touches[static_cast<int>(a.t)]) ? "" : "the key could not be typed";
        }
        case Action::texte: {
            std::string lettres;
            for (const Caractere& c : a.lettres) {
                lettres += c.octets;
                ligne.taper(Touche::car, c);
            }
            return taper(lettres) ? "" : "the letters could not be typed";
        }
        case Action::ctrlL:
            ecran.effacer();
            ++effacementsAttendus;
            return taper("\x0c") ? "" : "Ctrl-L could not be typed";
        case Action::entree:
            if (!taper("\r"))
                return "Enter could not be typed";
            ecran.garder(ligne);
            dialogue.reponses.push_back(ligne.octets());
            ajouterLaSuite();
            ligne = {};
            return "";
        case Action::taille:
            for (std::size_t i = 0; i < a.tailles.size(); ++i) {
                const auto [x, y] = a.tailles[i];
                if (i > 0) {
                    if (std::string e = comparer("a resize to " + std::to_string(a.tailles[i - 1].first) + "x" +
                                                 std::to_string(a.tailles[i - 1].second));
                        !e.empty())
                        return e;
                }
                if (!redimensionner(static_cast<unsigned short>(y), static_cast<unsigned short>(x)))
                    return "no size for the terminal";
                indecis = ligne.colonneAmbigue(ecran.colonnes, x);
                if (a.avecTouche && i + 1 == a.tailles.size()) {
                    ModeleDeLigne lue = ligne;  // the letter read before the new size
                    lue.taper(Touche::car, a.lettre);
                    indecis = indecis || lue.colonneAmbigue(ecran.colonnes, x);
                }
                ecran.redimensionner(x, y, ligne);
            }
            if (a.avecTouche) {
                ligne.taper(Touche::car, a.lettre);
                return taper(a.lettre.octets) ? "" : "the letter could not be typed";
            }
            return "";
        case Action::reprise:
            return envoyer(SIGCONT) ? "" : "SIGCONT could not be sent";
        }
        return "";
    }

    // The program asleep in its wait for a key, nothing pending for it: no
    // signal, and every byte given to the terminal since the last settled
    // state read (its reads count them).
    bool enAttente() const
    {
        return attendUneTouche([this](const char* f) { return proc(f); }) &&
               compte("rchar: ") - lus >= static_cast<long long>(tapes - tapesAuCalme);
    }

    // A count of the program's /proc/PID/io; -1 once it has ended.
    long long compte(const char* champ) const
    {
        const std::string io = proc("io");
        const auto i = io.find(champ);
        return i == std::string::npos ? -1 : std::atoll(io.c_str() + i + std::strlen(champ));
    }

    // A settled state: the program waits for a key, and all that it wrote
    // is on the emulator's screen, whose answers it has read. What it
    // writes reaches this side a moment after its write returns: its count
    // of bytes written tells when all has come. Bytes that it writes to
    // /dev/null (its editor drawing unseen) never come: once it waits and
    // nothing more comes, those are taken as such.
    std::string attendreLeCalme()
    {
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            toutRecevoir();
            const long long lusIci = compte("rchar: ");
            if (!enAttente()) {
                recevoir(1ms);
                continue;
            }
            const long long ecrits = compte("wchar: ");
            // The terminal writes a CR before each line feed (ONLCR).
            const auto recus = static_cast<long long>(octets.size() - recusAuCalme) -
                               std::count(octets.begin() + static_cast<std::ptrdiff_t>(recusAuCalme), octets.end(), '\n');
            // The counts of one moment: the program read and wrote nothing
            // while they were taken, and waited after.
            if ((ecrits - ecritsAuCalme == recus || (ecrits - ecritsAuCalme > recus && recevoir(20ms) == 0)) &&
                enAttente() && compte("rchar: ") == lusIci && compte("wchar: ") == ecrits) {
                rebaser();
                return "";
            }
        }
        return "the program never settled: wrote " + std::to_string(compte("wchar: ") - ecritsAuCalme) +
               " bytes, " + std::to_string(octets.size() - recusAuCalme) + " came; read " +
               std::to_string(compte("rchar: ") - lus) + " of " + std::to_string(tapes - tapesAuCalme) + "; " + etat();
    }

    void rebaser()
    {
        lusAvant = lus;
        tapesAvant = tapesAuCalme;
        lus = compte("rchar: ");
        ecritsAuCalme = compte("wchar: ");
        recusAuCalme = octets.size();
        tapesAuCalme = tapes;
    }

    // Every row of the screen against the model, and the cursor. The
    // screen is cleared by Ctrl-L, and by the program at a new size where it
    // cannot tell the line's start (ModeleDeLigne::colonneAmbigue), never
    // otherwise.
    std::string comparer(const std::string& quand)
    {
        if (std::string e = attendreLeCalme(); !e.empty())
            return e + "\nafter " + quand;
        static constexpr std::string_view effacement = "\x1b[H\x1b[2J";
        for (std::size_t i; (i = octets.find(effacement, effacementsVus)) != std::string::npos;) {
            effacementsVus = i + effacement.size();
            if (effacementsAttendus > 0) {
                --effacementsAttendus;
            } else if (indecis) {
                ecran.effacer();
            } else {
                return "the screen was cleared after " + quand + ", where the line's start could be told:\n" + dessin();
            }
        }
        indecis = false;
        int rang = 0;
        int colonne = 0;
        const std::vector<std::string> attendu = ecran.vue(ligne, rang, colonne);
        // A line taller than the window shows its last rows; its cursor,
        // which the editor counts from the line's start, may show on
        // another row than its character's, as README says.
        const bool tropHaute = ecran.hauteur(ligne) > static_cast<std::size_t>(ecran.rangs);
        bool pareil = tropHaute || (curseur().row == rang && curseur().col == colonne);
        for (std::size_t i = 0; pareil && i < attendu.size(); ++i)
            pareil = rangee(static_cast<int>(i)) == attendu[i];
        if (pareil)
            return "";
        std::ostringstream d;
        d << "after " << quand << ", at " << ecran.colonnes << "x" << ecran.rangs << " (the program has read "
          << compte("rchar: ") - lusAvant << " of the " << tapes - tapesAvant << " bytes given since the step before)"
          << ", expected:\n";
        for (std::size_t i = 0; i < attendu.size(); ++i)
            d << (i < 10 ? " " : "") << i << (static_cast<int>(i) == rang ? ">|" : " |") << attendu[i] << "|\n";
        d << "with the cursor at row " << rang << ", column " << colonne << "; the screen shows:\n" << dessin()
          << "\nthe program wrote, last:\n" << testing::PrintToString(octets.substr(octets.size() - std::min<std::size_t>(octets.size(), 800)));
        return d.str();
    }

    long long lus = 0, ecritsAuCalme = 0;  // the program's counts at the last settled state
    std::size_t recusAuCalme = 0, tapesAuCalme = 0;  // this side's then
    long long lusAvant = 0;  // the counts of the one before, for a failure's message
    std::size_t tapesAvant = 0;
    EcranSansRepli ecran;
    ModeleDeLigne ligne;
    Dialogue dialogue;
    std::size_t effacementsVus = 0;  // where the last clear of the screen seen ends in `octets`
    int effacementsAttendus = 0;     // Ctrl-L's, not yet seen
    bool indecis = false;            // at the last new size, the line's start could not be told
};

TEST_P(AuHasard, LEcranSuitLeModele)
{
    jouerLeLot(GetParam(), "terminal_test --gtest_filter='*AuHasard*'", false,
               [this](const Session& s) { return jouerDeNouveau(s); });
}

// With seeds from the environment, one run of them (the full alphabet
// unless told).
const Lot lotsAuHasard[] = {
    {"every letter", 1, 10, false},
    {"ASCII", 1001, 10, true},
};

INSTANTIATE_TEST_SUITE_P(Terminal, AuHasard,
                         std::getenv("DUREES_GRAINE") != nullptr ? testing::ValuesIn(lotsAuHasard, lotsAuHasard + 1)
                                                                 : testing::ValuesIn(lotsAuHasard),
                         nomDuLot);

// With either side away from the terminal there is neither editor nor pause,
// and the bytes are exactly those of the dialogue through pipes.
struct CasRedirige {
    const char* nom;
    Lancement lancement;
};

const CasRedirige casRediriges[] = {
    {"output to a file", {.sortie = Cote::fichier}},
    {"input from a pipe", {.entree = Cote::tube}},
};

using UnCoteRedirige = Table<CasRedirige>;

TEST_P(UnCoteRedirige, DonneLeDialogueNu)
{
    const Lancement& l = GetParam().lancement;
    const std::string entree = "3 1441 0\n";
    const std::string attendu = dialogueParTube(entree);
    ASSERT_NE(attendu.find("1441 minutes font"), std::string::npos) << attendu;

    ASSERT_NO_FATAL_FAILURE(lancer(l));
    if (l.entree == Cote::tube) {
        ASSERT_EQ(write(entreeTube, entree.data(), entree.size()), static_cast<ssize_t>(entree.size()));
        close(entreeTube);
        entreeTube = -1;
    } else {
        ASSERT_TRUE(taper(entree));
    }
    EXPECT_EQ(attendreFin(), 0) << "the program waits although nobody sees it";
    if (l.sortie == Cote::fichier) {
        EXPECT_EQ(contenu(dossier + "/sortie"), attendu);
    } else {
        std::string aLEcran;  // the terminal turns each line feed into CR LF
        for (const char c : attendu)
            aLEcran += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_TRUE(voir(aLEcran)) << octets;
        EXPECT_EQ(octets, aLEcran);
    }
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnCoteRedirige, testing::ValuesIn(casRediriges), nomDuCas<CasRedirige>);

}  // namespace
