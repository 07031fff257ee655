// The rows of a GoogleTest table, each a test of its own, shown and named
// after its description (its member `nom`): "Ctrl-U erases before the
// cursor" shows as itself in the test's messages, and is named
// CtrlUErasesBeforeTheCursor in ctest, never after its bytes, which change
// from one build to the next.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

// GoogleTest calls PrintTo from its own namespace, where only
// argument-dependent look-up can find ours: in the namespace of the row's
// type. The rows are declared in their file's unnamed namespace, which is
// this one: a file has only one.
namespace {
template <class Cas>
    requires requires(const Cas& c) { c.nom; }
void PrintTo(const Cas& c, std::ostream* sortie)
{
    *sortie << c.nom;
}
}  // namespace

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
