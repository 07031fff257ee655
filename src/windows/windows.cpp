// The console on Windows. The console edits its own lines and PAUSE is the
// command interpreter's; what is left here is how text leaves the program.
// A console shows UTF-16 rightly whatever its code page, so it gets UTF-16
// through WriteConsoleW. Files and pipes get the bytes of DOS Latin code
// page 850, the console's own, through the C library's text mode, which
// turns each line end into CR LF.

#include "console.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr UINT pageDesFichiers = 850;

// The console behind standard output or standard error; null for a file, a
// pipe or any other stream. Whether a handle is a console does not change
// during a run.
HANDLE consoleDe(std::FILE* flux)
{
    const auto console = [](DWORD quelle) -> HANDLE {
        const HANDLE poignee = GetStdHandle(quelle);
        DWORD mode = 0;
        return GetConsoleMode(poignee, &mode) ? poignee : nullptr;
    };
    static const HANDLE sortie = console(STD_OUTPUT_HANDLE);
    static const HANDLE erreurs = console(STD_ERROR_HANDLE);
    return flux == stdout ? sortie : flux == stderr ? erreurs : nullptr;
}

// `texte` (UTF-8) in UTF-16. False for bytes that are not UTF-8.
bool enUtf16(std::string_view texte, std::wstring& large)
{
    large.clear();
    if (texte.empty())
        return true;
    const int taille = static_cast<int>(texte.size());
    const int unites = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, texte.data(), taille, nullptr, 0);
    if (unites <= 0)
        return false;
    large.resize(static_cast<std::size_t>(unites));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, texte.data(), taille, large.data(), unites) == unites;
}

// `texte` (UTF-8) in code page 850; a letter that it lacks becomes "?".
bool enPage850(std::string_view texte, std::string& octets)
{
    octets.clear();
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        octets = texte;  // ASCII reads the same in both
        return true;
    }
    std::wstring large;
    if (!enUtf16(texte, large))
        return false;
    const int unites = static_cast<int>(large.size());
    const int taille = WideCharToMultiByte(pageDesFichiers, 0, large.data(), unites, nullptr, 0, nullptr, nullptr);
    if (taille <= 0)
        return false;
    octets.resize(static_cast<std::size_t>(taille));
    return WideCharToMultiByte(pageDesFichiers, 0, large.data(), unites, octets.data(), taille, nullptr, nullptr) ==
           taille;
}

// Each line end as CR LF, as the C library's text mode writes it.
bool versConsole(HANDLE console, std::string_view texte)
{
    std::wstring large;
    if (!enUtf16(texte, large)) {
        errno = EILSEQ;
        return false;
    }
    std::wstring lignes;
    lignes.reserve(large.size() + 2);
    for (const wchar_t c : large) {
        if (c == L'\n')
            lignes += L'\r';
        lignes += c;
    }
    const auto total = static_cast<DWORD>(lignes.size());
    for (DWORD fait = 0; fait < total;) {
        DWORD ecrits = 0;
        if (!WriteConsoleW(console, lignes.data() + fait, total - fait, &ecrits, nullptr) || ecrits == 0) {
            errno = GetLastError() == ERROR_INVALID_HANDLE ? EBADF : EIO;
            return false;
        }
        fait += ecrits;
    }
    return true;
}

}  // namespace

bool envoyer(std::FILE* flux, std::string_view texte)
{
    if (const HANDLE console = consoleDe(flux))
        return versConsole(console, texte);
    std::string octets;
    if (!enPage850(texte, octets)) {
        errno = EILSEQ;
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    if (std::fwrite(octets.data(), 1, octets.size(), flux) == octets.size() && std::fflush(flux) == 0)
        return true;
    // A pipe whose reader has gone: the C library says EINVAL, the system
    // says which. Windows reports ERROR_NO_DATA, Wine ERROR_PIPE_NOT_CONNECTED.
    switch (GetLastError()) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED: errno = EPIPE; break;
    default: break;
    }
    return false;
}

std::FILE* entreeConsole()
{
    return stdin;
}

void pauseFinale(Sortie&)
{
    // The interpreter writes its own invitation and waits for a key; whether
    // it could be run changes nothing for the run's result.
    static_cast<void>(std::system("PAUSE"));
}

// msvcrt's own parser of the command line, in its wide form: the one that
// splits main's arguments, so both agree on where each argument ends.
extern "C" {
struct _startupinfo {
    int newmode;
};
int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int joker, _startupinfo* info);
}

std::vector<std::string> argumentsRecus(int argc, char* argv[])
{
    // main's own arguments are in the ANSI code page, which cannot hold every
    // letter that a person may type: they are taken again in UTF-16.
    int nombre = 0;
    wchar_t** larges = nullptr;
    wchar_t** environnement = nullptr;
    _startupinfo info{0};
    if (__wgetmainargs(&nombre, &larges, &environnement, 0, &info) != 0 || larges == nullptr)
        return {argv + std::min(argc, 1), argv + argc};
    std::vector<std::string> arguments;
    for (int i = 1; i < nombre; ++i) {
        const std::wstring_view large = larges[i];
        const int unites = static_cast<int>(large.size());
        const int taille = WideCharToMultiByte(CP_UTF8, 0, large.data(), unites, nullptr, 0, nullptr, nullptr);
        std::string octets(static_cast<std::size_t>(std::max(taille, 0)), '\0');
        if (taille > 0)
            WideCharToMultiByte(CP_UTF8, 0, large.data(), unites, octets.data(), taille, nullptr, nullptr);
        arguments.push_back(std::move(octets));
    }
    return arguments;
}

// Windows has no man; the guide travels with durees.exe in its zip.
extern const std::string_view utilisation = "Utilisation : durees [/? | --help | --version]\n";
extern const std::string_view optionAide = "  /?, -h, --help   afficher cette aide\n";
extern const std::string_view guide = "Le mode d'emploi : le fichier LISEZMOI.txt, livré avec durees.exe.";
extern const std::string_view voirAide = " (voir durees /?)";
extern const std::string_view aideALaFaconDeLHote = "/?";
