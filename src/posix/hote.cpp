// The host's text on POSIX, apart from the terminal: what the output and the
// command line need of the host, so that they link nothing of the terminal.
// Text goes out as it is: UTF-8.

#include "console.hpp"

#include <algorithm>
#include <cstdio>

// The program's text is UTF-8, as a POSIX terminal shows it: bytes go out
// unchanged. An empty text only sends what the stream keeps (the redraw
// ends so, after libedit's moves); it may have no bytes at all to point at.
bool envoyer(std::FILE* flux, std::string_view texte)
{
    return (texte.empty() || std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size()) &&
           std::fflush(flux) == 0;
}

std::vector<std::string> argumentsRecus(int argc, char* argv[])
{
    return {argv + std::min(argc, 1), argv + argc};
}

extern const std::string_view utilisation = "Utilisation : durees [--help | --version]\n";
extern const std::string_view optionAide = "  -h, --help       afficher cette aide (sous Windows, /? aussi)\n";
extern const std::string_view guide = "Le manuel : man durees. Le fichier README.md accompagne aussi le programme.";
extern const std::string_view voirAide = " (voir durees --help)";
extern const std::string_view aideALaFaconDeLHote = {};
