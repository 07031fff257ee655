// The program at a real terminal: it runs on a pseudo-terminal whose other
// side this test holds, as a person's keyboard and screen would. A small
// session leader stands in for the shell and starts the program as a job of
// its own, in the foreground unless a case says otherwise, so that stops and
// terminal signals work as they do at a real terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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

constexpr const char* invitation = "Appuyez sur une touche pour continuer...";
constexpr const char* menu = "tapez 4\r\n";
constexpr const char* question = "tapez 0 si non)\r\n";
constexpr const char* montant = "transformer\r\n";
constexpr const char* gauche = "\x1b[D";

// Where the program's standard input and output go.
enum class Cote { terminal, tube, fichier };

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
};

// In the parent and the sibling of Plan::script: each ending signal that
// reaches them is noted, one byte for its number.
int notes = -1;

void noter(int signal)
{
    const auto numero = static_cast<char>(signal);
    static_cast<void>(write(notes, &numero, 1));
}

// What the program writes for `entree` given through pipes: the bare dialogue.
std::string dialogueParTube(const std::string& entree)
{
    char modele[] = "/tmp/durees-entree-XXXXXX";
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
        char modele[] = "/tmp/durees-terminal-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        dossier = modele;
    }

    void TearDown() override
    {
        if (programme > 0)
            kill(programme, SIGKILL);
        for (pid_t* p : {&chef, &leader}) {
            if (*p > 0) {
                kill(*p, SIGKILL);
                waitpid(*p, nullptr, 0);
            }
        }
        leader = 0;
        for (int* fd : {&maitre, &esclave, &entreeTube}) {
            if (*fd >= 0)
                close(*fd);
            *fd = -1;
        }
        programme = chef = 0;
        ecran.clear();
        vu = 0;
        static_cast<void>(std::system(("rm -rf " + dossier).c_str()));
    }

    void lancer(Lancement l = {})
    {
        // An orphan comes back to this process, which can then wait for it.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        int tubeEntree[2];
        int tubePid[2];
        ASSERT_EQ(pipe(tubeEntree), 0);
        ASSERT_EQ(pipe(tubePid), 0);
        entreeTube = tubeEntree[1];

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
            else
                dup2(esclave, 1);
            dup2(open((dossier + "/erreur").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
            if (l.terme != nullptr)
                setenv("TERM", l.terme, 1);
            else
                unsetenv("TERM");
            // The signals as a shell with job control leaves them, whatever
            // this test was started with (a script's background job ignores
            // SIGINT and SIGQUIT), then those that the case ignores.
            for (const int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP})
                std::signal(signal, SIG_DFL);
            for (const int signal : l.ignores)
                std::signal(signal, SIG_IGN);
            execl(DUREES_PROGRAMME, "durees", static_cast<char*>(nullptr));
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
            static_cast<void>(write(tubePid[1], &enfant, sizeof enfant));
            int statut = 0;
            while (waitpid(enfant, &statut, 0) < 0) {
            }
            close(fin[1]);
            while (waitpid(frere, nullptr, 0) < 0) {
            }
            _exit(WIFSIGNALED(statut) ? 128 + WTERMSIG(statut) : WEXITSTATUS(statut));
        };

        chef = fork();
        ASSERT_GE(chef, 0);
        if (chef == 0) {
            // The session leader: the terminal's owner, as a shell is.
            setsid();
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
                    static_cast<void>(write(tubePid[1], &enfant, sizeof enfant));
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
            if (l.plan != Plan::script)
                static_cast<void>(write(tubePid[1], &enfant, sizeof enfant));
            close(maitre);
            close(tubeEntree[1]);
            int statut = 0;
            waitpid(enfant, &statut, 0);
            _exit(WIFSIGNALED(statut) ? 128 + WTERMSIG(statut) : WEXITSTATUS(statut));
        }
        close(tubeEntree[0]);
        close(tubePid[1]);
        ASSERT_EQ(read(tubePid[0], &programme, sizeof programme), static_cast<ssize_t>(sizeof programme));
        close(tubePid[0]);
        if (l.plan == Plan::orphelin) {
            leader = chef;  // stays until the end of the case
            chef = programme;
        }
        if (l.entree != Cote::tube) {
            close(entreeTube);
            entreeTube = -1;
        }
    }

    testing::AssertionResult taper(const std::string& touches)
    {
        if (write(maitre, touches.data(), touches.size()) != static_cast<ssize_t>(touches.size()))
            return testing::AssertionFailure() << "the keys could not be typed";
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

    // Waits until `attendu` shows on the screen after what was seen so far,
    // and moves past it. False after 10 s.
    bool voir(const std::string& attendu)
    {
        const auto limite = std::chrono::steady_clock::now() + 10s;
        std::size_t ou;
        while ((ou = ecran.find(attendu, vu)) == std::string::npos) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            pollfd p{maitre, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            char bloc[4096];
            const ssize_t n = read(maitre, bloc, sizeof bloc);
            if (n <= 0)
                return false;
            ecran.append(bloc, static_cast<std::size_t>(n));
        }
        vu = ou + attendu.size();
        return true;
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

    // Answers at the prompt that ends with `prompt`, once the program waits.
    testing::AssertionResult repondre(const std::string& prompt, const std::string& touches)
    {
        if (!voir(prompt))
            return testing::AssertionFailure() << "no \"" << prompt << "\" on:\n" << ecran;
        if (!attendreLesTouches())
            return testing::AssertionFailure() << "the program does not wait for keys";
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
        if (kill(programme, signal) != 0)
            return testing::AssertionFailure() << "the signal could not be sent";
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
            int statut = 0;
            if (waitpid(chef, &statut, WNOHANG) == chef) {
                chef = programme = 0;
                return WIFSIGNALED(statut) ? 128 + WTERMSIG(statut) : WEXITSTATUS(statut);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    bool arrete()
    {
        for (int i = 0; i < 1000; ++i) {
            std::ifstream stat("/proc/" + std::to_string(programme) + "/stat");
            std::string ligne;
            std::getline(stat, ligne);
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
        termios apres{};
        return tcgetattr(esclave, &apres) == 0 && std::memcmp(&apres, &avant, sizeof avant) == 0;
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
        kill(programme, SIGCONT);
        if (!attendreLesTouches())
            return testing::AssertionFailure() << "the program does not take up the keys again";
        return testing::AssertionSuccess();
    }

    std::string erreur() const { return contenu(dossier + "/erreur"); }

    // For a failure message: where the program is, and the terminal.
    std::string etat() const
    {
        std::ostringstream etat;
        const std::string proc = "/proc/" + std::to_string(programme);
        pid_t groupe = 0;
        termios t{};
        ioctl(maitre, TIOCGPGRP, &groupe);
        tcgetattr(esclave, &t);
        etat << "program " << programme << ": " << contenu(proc + "/stat") << "waiting in " << contenu(proc + "/wchan")
             << "; foreground group " << groupe << ", ICANON " << ((t.c_lflag & ICANON) != 0) << " ISIG "
             << ((t.c_lflag & ISIG) != 0) << "; screen:\n"
             << ecran;
        return etat.str();
    }

    int maitre = -1;
    int esclave = -1;
    int entreeTube = -1;
    termios avant{};
    pid_t chef = 0;    // what this test waits for: the program's status
    pid_t leader = 0;  // the session leader, when it is not that
    pid_t programme = 0;
    std::string dossier;
    std::string ecran;
    std::size_t vu = 0;
};

// The rows of a table, each a test of its own, named in ctest after its
// description.
template <class Cas>
class Table : public Terminal, public testing::WithParamInterface<Cas> {
};

// A row shows as its description in the test's messages.
template <class Cas>
    requires requires(const Cas& c) { c.nom; }
void PrintTo(const Cas& c, std::ostream* sortie)
{
    *sortie << c.nom;
}

// "Ctrl-U erases before the cursor" gives CtrlUErasesBeforeTheCursor.
template <class Cas>
std::string nomDuCas(const testing::TestParamInfo<Cas>& info)
{
    std::string nom;
    bool debutDeMot = true;
    for (const char c : std::string_view(info.param.nom)) {
        const auto octet = static_cast<unsigned char>(c);
        if (std::isalnum(octet) == 0) {
            debutDeMot = true;
            continue;
        }
        nom += debutDeMot ? static_cast<char>(std::toupper(octet)) : c;
        debutDeMot = false;
    }
    return nom;
}

// Each answer typed on an edited line: the keys, and the number they give.
struct CasEdition {
    const char* nom;
    Echanges echanges;
    const char* resultat;
    const char* terme = "xterm";  // TERM, unset when null
};

Echanges minutes(const std::string& touches)
{
    return {{menu, "3\n"}, {montant, touches + "\n"}};
}

const CasEdition casEdition[] = {
    {"12, Left, 3", minutes(std::string("12") + gauche + "3"), "132 minutes font"},
    {"45, Ctrl-A, 1, Ctrl-E, 6", minutes("45\x01" "1\x05" "6"), "1456 minutes font"},
    {"Home and End", minutes("45\x1b[H1\x1b[F6"), "1456 minutes font"},
    {"Right", minutes(std::string("13") + gauche + gauche + "\x1b[C2"), "123 minutes font"},
    {"Backspace", minutes("129\x7f"), "12 minutes font"},
    {"Delete", minutes(std::string("192") + gauche + gauche + "\x1b[3~"), "12 minutes font"},
    {"Ctrl-U erases before the cursor", minutes("7 99\x15" "42"), "42 minutes font"},
    {"Ctrl-U mid-line erases only what is before the cursor",
     minutes(std::string("7 99") + gauche + gauche + "\x15" "42"), "4299 minutes font"},
    {"Enter on an empty line is passed over", minutes("\n12"), "12 minutes font"},
    {"Ctrl-W erases the word before",
     {{menu, "2\n"}, {"secondes\r\n", "5 6 99\x17" "7 8\n"}},
     "Cela fait 716765 secondes."},
    {"Ctrl-K erases after the cursor", minutes(std::string("4299") + gauche + gauche + "\x0b"), "42 minutes font"},
    {"Up recalls an earlier answer",
     {{menu, "3\n"}, {montant, "77\n"}, {question, "1\n"}, {menu, "3\n"}, {montant, "\x1b[A\x1b[A\x1b[A\n"}},
     "\r\n77 minutes font 0 jours, 1 heures et 17 minutes.\r\n"},
    {"Down comes back",
     {{menu, "3\n"}, {montant, "77\n"}, {question, "1\n"}, {menu, "3\n"}, {montant, "\x1b[A\x1b[A\x1b[A\x1b[B\n"}},
     "\r\n1 minutes font"},
    // Home, End and Delete as the Linux console and rxvt send them, under
    // terminal descriptions that name some of them or none.
    {"Home and End as ESC 1 and 4 under linux", minutes("45\x1b[1~1\x1b[4~6"), "1456 minutes font", "linux"},
    {"Home and End as ESC 7 and 8 under linux", minutes("45\x1b[7~1\x1b[8~6"), "1456 minutes font", "linux"},
    {"Delete as ESC 3 under linux", minutes(std::string("192") + gauche + gauche + "\x1b[3~"), "12 minutes font",
     "linux"},
    {"Home and End as ESC 1 and 4 under dumb", minutes("45\x1b[1~1\x1b[4~6"), "1456 minutes font", "dumb"},
    {"Home and End as ESC 7 and 8 under dumb", minutes("45\x1b[7~1\x1b[8~6"), "1456 minutes font", "dumb"},
    {"Delete as ESC 3 under dumb", minutes(std::string("192") + gauche + gauche + "\x1b[3~"), "12 minutes font",
     "dumb"},
    {"Home and End as ESC 1 and 4 without TERM", minutes("45\x1b[1~1\x1b[4~6"), "1456 minutes font", nullptr},
    {"Home and End as ESC 7 and 8 without TERM", minutes("45\x1b[7~1\x1b[8~6"), "1456 minutes font", nullptr},
    {"Delete as ESC 3 without TERM", minutes(std::string("192") + gauche + gauche + "\x1b[3~"), "12 minutes font",
     nullptr},
};

using LesTouchesDEdition = Table<CasEdition>;

TEST_P(LesTouchesDEdition, DonnentLeNombreAttendu)
{
    const CasEdition& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer({.terme = c.terme}));
    ASSERT_TRUE(repondreATout(c.echanges));
    ASSERT_TRUE(voir(c.resultat)) << ecran;
    finir();
}

INSTANTIATE_TEST_SUITE_P(Terminal, LesTouchesDEdition, testing::ValuesIn(casEdition), nomDuCas<CasEdition>);

// A terminal that the terminal database does not know is edited all the
// same, and the editor's complaint about it stays off the screen.
TEST_F(Terminal, UnTerminalInconnuSEditeSansPlainte)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.terme = "terminal-inconnu"}));
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, std::string("12") + gauche + "3\n"));
    ASSERT_TRUE(voir("132 minutes font")) << ecran;
    ASSERT_NO_FATAL_FAILURE(finir());
    EXPECT_EQ(ecran.find("terminal-inconnu"), std::string::npos) << ecran;
    EXPECT_EQ(erreur(), "");
}

// Answers typed ahead, or pasted, are taken one by one as the questions come,
// and show once each. Whole lines typed before the program reads them are
// taken as typed, with the terminal's own echo; a line begun goes on in the
// editor.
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
     "tapez 4\r\nTapez le nombre de minutes que vous voulez transformer\r\n"
     "1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n"},
    {"a line and a half typed ahead", "3\n14", {{montant, "41\n0\n"}},
     "1441\r\n1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n"},
};

using UneLigneOuPlusieursCollees = Table<CasColle>;

TEST_P(UneLigneOuPlusieursCollees, SontPrisesUneAUne)
{
    const CasColle& c = GetParam();
    ASSERT_TRUE(taperAvant(c.avant));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondreATout(c.echanges));
    ASSERT_TRUE(voir(c.resultat)) << ecran;
    ASSERT_TRUE(voir(question)) << ecran;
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
        ASSERT_TRUE(voir(c.dernierPrompt)) << ecran;
        ASSERT_TRUE(taper(c.touches));
    } else {
        ASSERT_TRUE(repondre(c.dernierPrompt, c.touches));
    }
    const std::size_t apresLePrompt = vu;
    ASSERT_TRUE(voir(c.suite)) << ecran;
    EXPECT_EQ(vu - std::strlen(c.suite), apresLePrompt) << "something shows before it:\n" << ecran;
    EXPECT_EQ(ecran.find("^D"), std::string::npos) << ecran;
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
    EXPECT_EQ(waitpid(chef, nullptr, WNOHANG), 0) << "the program did not wait";
    ASSERT_TRUE(taper(c.touche));
    EXPECT_EQ(attendreFin(), 0);
    // The invitation, then only the line end: the key is not echoed.
    voir("\r\n");
    EXPECT_EQ(ecran.substr(ecran.rfind(invitation)), std::string(invitation) + "\r\n");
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
};

using UnSignal = Table<CasSignal>;

TEST_P(UnSignal, TermineLeProgrammeSeulOuResteIgnore)
{
    const CasSignal& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer({.plan = c.plan, .ignores = c.ignores}));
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
        ASSERT_TRUE(voir("12 minutes font")) << ecran;
        finir();
    }
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnSignal, testing::ValuesIn(casSignaux), nomDuCas<CasSignal>);

// Stopped, the program leaves the terminal as it found it; continued, it
// takes up the line being edited, shown again, or the pause, where they
// were. Each stop is like the first.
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
            ASSERT_TRUE(voir("1")) << "the line being edited is not shown again:\n" << ecran;
        }
    }
    if (c.pendantLaPause) {
        ASSERT_TRUE(taper("x"));
        EXPECT_EQ(attendreFin(), 0);
        EXPECT_TRUE(memesReglages());
        return;
    }
    ASSERT_TRUE(taper("2\n"));
    ASSERT_TRUE(voir("12 minutes font")) << ecran;
    if (!c.puisALaPause) {
        finir();
        return;
    }
    ASSERT_TRUE(repondre(question, "0\n"));
    ASSERT_TRUE(repondre(invitation, ""));
    ASSERT_TRUE(arreterPuisReprendre(nullptr)) << "the stop during the pause";
    ASSERT_TRUE(taper("x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnArret, testing::ValuesIn(casArrets), nomDuCas<CasArret>);

// Where the terminal cannot be read, or not even set, the input is over at
// once, and the pause gives up instead of waiting or looping.
struct CasInutilisable {
    const char* nom;
    Plan plan;
};

const CasInutilisable casInutilisables[] = {
    {"reading fails", Plan::arriere},
    {"setting the terminal fails too", Plan::orphelin},
};

using UnTerminalInutilisable = Table<CasInutilisable>;

TEST_P(UnTerminalInutilisable, NeRetientPas)
{
    ASSERT_NO_FATAL_FAILURE(lancer({.plan = GetParam().plan}));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(voir("Vous avez fait un choix non valable\r\n\r\nVoulez continuer ?(tapez 1 si oui, tapez 0 si "
                     "non)\r\nAppuyez sur une touche pour continuer...\r\n"))
        << ecran;
    EXPECT_EQ(erreur(), "");
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnTerminalInutilisable, testing::ValuesIn(casInutilisables),
                         nomDuCas<CasInutilisable>);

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
    ASSERT_TRUE(voir("1441 minutes font 1 jours, 0 heures et 1 minutes.\nVoulez continuer ?")) << ecran;
    ASSERT_TRUE(repondre("non)\n", "0\n"));
    ASSERT_TRUE(repondre(invitation, "x"));
    EXPECT_EQ(attendreFin(), 0);
    EXPECT_TRUE(memesReglages());
}

// When the window changes size, the line being edited is drawn again at the
// new width: a line that wrapped at 10 columns shows whole on one row of 40.
TEST_F(Terminal, UneNouvelleTailleRedessineLaLigne)
{
    const auto regler = [this](unsigned short colonnes) {
        const winsize taille{24, colonnes, 0, 0};
        return ioctl(maitre, TIOCSWINSZ, &taille) == 0;
    };
    ASSERT_TRUE(regler(10));
    ASSERT_NO_FATAL_FAILURE(lancer());
    ASSERT_TRUE(repondre(menu, "3\n"));
    ASSERT_TRUE(repondre(montant, "0000000000012"));
    ASSERT_TRUE(voir("012")) << ecran;
    ASSERT_EQ(ecran.find("0000000000012"), std::string::npos) << "the line does not wrap:\n" << ecran;
    ASSERT_TRUE(regler(40));
    ASSERT_TRUE(voir("0000000000012")) << "the line is not drawn again:\n" << ecran;
    ASSERT_TRUE(taper("\n"));
    ASSERT_TRUE(voir("12 minutes font")) << ecran;
    finir();
}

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
        EXPECT_TRUE(voir(aLEcran)) << ecran;
        EXPECT_EQ(ecran, aLEcran);
    }
    EXPECT_TRUE(memesReglages());
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnCoteRedirige, testing::ValuesIn(casRediriges), nomDuCas<CasRedirige>);

}  // namespace
