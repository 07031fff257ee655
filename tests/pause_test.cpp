// The pause at the end of a run, at a real terminal: the program runs on a
// pseudo-terminal whose other side this test holds, as a person's keyboard
// and screen would.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The tests run the program on a fresh pseudo-terminal, type answers until the invitation shows,
// then check what one key or one signal does. SetUp saves the terminal's settings before the fork,
// so that memesReglages can compare them with those left at the end. lireJusqua gathers the output
// in `ecran`, and attendreFin reaps the program and records that in `programme` for TearDown.
constexpr const char* invitation = "Appuyez sur une touche pour continuer...";

class Pause : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(openpty(&maitre, &esclave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(esclave, &avant), 0);
        programme = fork();
        ASSERT_GE(programme, 0);
        if (programme == 0) {
            // Only a session leader without a controlling terminal can take one, so setsid comes
            // before TIOCSCTTY.
            setsid();
            ioctl(esclave, TIOCSCTTY, 0);
            dup2(esclave, 0);
            dup2(esclave, 1);
            dup2(esclave, 2);
            close(maitre);
            close(esclave);
            execl(DUREES_PROGRAMME, "durees", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    void TearDown() override
    {
        // Still running, as after a failed assertion. The test for a positive number matters: kill
        // with 0 or -1 would reach whole groups of processes, the test's own included.
        if (programme > 0 && waitpid(programme, nullptr, WNOHANG) == 0) {
            kill(programme, SIGKILL);
            waitpid(programme, nullptr, 0);
        }
        close(maitre);
        close(esclave);
    }

    void taper(const std::string& touches)
    {
        ASSERT_EQ(write(maitre, touches.data(), touches.size()), static_cast<ssize_t>(touches.size()));
    }

    // Everything the screen shows, until `attendu` appears or 10 s pass.
    std::string lireJusqua(const std::string& attendu)
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ecran.find(attendu) == std::string::npos && std::chrono::steady_clock::now() < limite) {
            pollfd p{maitre, POLLIN, 0};
            // Waits in slices of 100 ms, so that the deadline is looked at again even when nothing
            // is written.
            if (poll(&p, 1, 100) <= 0)
                continue;
            char bloc[4096];
            const ssize_t n = read(maitre, bloc, sizeof bloc);
            if (n <= 0)
                break;
            ecran.append(bloc, static_cast<std::size_t>(n));
        }
        return ecran;
    }

    // The exit status, or -1 when the program is still running after 10 s.
    int attendreFin()
    {
        for (int i = 0; i < 1000; ++i) {
            // `statut` is the raw wait status, to be read with WIFEXITED and its like: an exit
            // with 1 gives 256.
            if (waitpid(programme, &statut, WNOHANG) == programme) {
                programme = 0;
                return statut;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    void attendreLInvitation()
    {
        taper("3 1441 0\n");
        ASSERT_NE(lireJusqua(invitation).find(invitation), std::string::npos) << ecran;
    }

    bool memesReglages() const
    {
        termios apres{};
        if (tcgetattr(esclave, &apres) != 0)
            return false;
        return apres.c_iflag == avant.c_iflag && apres.c_oflag == avant.c_oflag &&
               apres.c_cflag == avant.c_cflag && apres.c_lflag == avant.c_lflag &&
               std::memcmp(apres.c_cc, avant.c_cc, sizeof avant.c_cc) == 0;
    }

    int maitre = -1;
    // Kept open here too, so that the settings and the unread input can still be asked for once
    // the program has ended.
    int esclave = -1;
    termios avant{};
    pid_t programme = -1;
    int statut = 0;
    std::string ecran;
};

TEST_F(Pause, AttendUneToucheSansEchoPuisRendLeTerminal)
{
    attendreLInvitation();

    // Waiting, unechoed, a key at a time, no signals from the keyboard.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(waitpid(programme, nullptr, WNOHANG), 0) << "the program did not wait";
    termios pendant{};
    ASSERT_EQ(tcgetattr(esclave, &pendant), 0);
    // The settings belong to the terminal, not to a descriptor, so the program's changes show
    // through the test's own.
    EXPECT_EQ(pendant.c_lflag & (ECHO | ICANON | ISIG), 0u);

    taper("x");
    const int fin = attendreFin();
    ASSERT_NE(fin, -1) << "one key did not end the pause";
    EXPECT_TRUE(WIFEXITED(fin) && WEXITSTATUS(fin) == 0);
    // The invitation, then only the line end: the key is not echoed.
    lireJusqua("\r\n" + std::string(invitation) + "\r\n");
    // From the last invitation on: `ecran` also holds the dialogue before it. The terminal writes
    // a line end as "\r\n".
    const std::string fin_ecran = ecran.substr(ecran.rfind(invitation));
    EXPECT_EQ(fin_ecran, std::string(invitation) + "\r\n");
    EXPECT_TRUE(memesReglages());
}

TEST_F(Pause, CtrlCEstUneToucheCommeUneAutre)
{
    attendreLInvitation();
    // With ISIG off this byte is read as data; with it on, SIGINT would end the program and
    // WIFEXITED would be false.
    taper("\x03");
    const int fin = attendreFin();
    ASSERT_NE(fin, -1);
    EXPECT_TRUE(WIFEXITED(fin) && WEXITSTATUS(fin) == 0);
    EXPECT_TRUE(memesReglages());
}

TEST_F(Pause, UneToucheDePlusieursOctetsNeLaisseRienAuShell)
{
    attendreLInvitation();
    taper("\x1b[A");  // up arrow
    const int fin = attendreFin();
    ASSERT_NE(fin, -1);
    EXPECT_TRUE(WIFEXITED(fin) && WEXITSTATUS(fin) == 0);
    int enAttente = -1;
    // Counts the input left unread: had only the first of the arrow's three bytes been taken, 2
    // would remain.
    ASSERT_EQ(ioctl(esclave, FIONREAD, &enAttente), 0);
    EXPECT_EQ(enAttente, 0);
    EXPECT_TRUE(memesReglages());
}

TEST_F(Pause, UnSignalPendantLAttenteRendAussiLeTerminal)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        if (signal != SIGTERM) {  // a fresh run for each signal
            TearDown();
            // Otherwise the previous run's invitation would be found at once, before the new
            // program has shown its own.
            ecran.clear();
            SetUp();
        }
        attendreLInvitation();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(programme, signal);
        const int fin = attendreFin();
        ASSERT_NE(fin, -1);
        // The program must die of the signal itself: an ordinary exit, even with a status such as
        // 143, fails here.
        EXPECT_TRUE(WIFSIGNALED(fin) && WTERMSIG(fin) == signal);
        EXPECT_TRUE(memesReglages());
    }
}

}  // namespace
