// The program's own work, without the system calls around it: reading
// numbers, typed or as the words of `durees CHOIX -`, and composing result
// lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "conversions.hpp"
#include "lecture.hpp"
#include "sortie.hpp"

namespace {

void lectureDeNombres(benchmark::State& etat)
{
    std::string texte;
    for (long i = 0; i < 10000; ++i)
        texte += std::to_string(i * 7919 - 5000000) + (i % 8 != 0 ? " " : "\n");
    for (auto _ : etat) {
        std::FILE* f = fmemopen(texte.data(), texte.size(), "r");
        Quantite q = 0;
        long n = 0;
        while (lireNombre(f, q))
            ++n;
        benchmark::DoNotOptimize(n);
        std::fclose(f);
    }
    etat.SetBytesProcessed(etat.iterations() * static_cast<long>(texte.size()));
}
BENCHMARK(lectureDeNombres);

// The words of `durees CHOIX -`, from text in memory handed over by blocks
// as standard input would be.
std::string_view aDonner;

long donner(char* tampon, std::size_t taille)
{
    const std::size_t n = std::min(taille, aDonner.size());
    std::memcpy(tampon, aDonner.data(), n);
    aDonner.remove_prefix(n);
    return static_cast<long>(n);
}

void lectureDesMots(benchmark::State& etat)
{
    std::string texte;
    for (long i = 0; i < 10000; ++i)
        texte += std::to_string(i * 7919 - 5000000) + (i % 8 != 0 ? " " : "\n");
    for (auto _ : etat) {
        aDonner = texte;
        Mots mots(donner);
        Quantite q = 0;
        long n = 0;
        while (mots.suivant(q) == Mots::Lu::nombre)
            ++n;
        benchmark::DoNotOptimize(n);
    }
    etat.SetBytesProcessed(etat.iterations() * static_cast<long>(texte.size()));
}
BENCHMARK(lectureDesMots);

// Lines go to a sink that keeps nothing, so that only their composition is
// measured.
bool jeter(std::string_view texte)
{
    benchmark::DoNotOptimize(texte.data());
    return true;
}

template <typename Ecrire>
void ligne(benchmark::State& etat, Ecrire ecrireLigne)
{
    Sortie sortie(jeter);
    Quantite x = -2147483647;
    for (auto _ : etat) {
        ecrireLigne(sortie, x);
        x += 104729;
    }
    etat.SetItemsProcessed(etat.iterations());
}
void conversion(Sortie& sortie, std::size_t choix, std::span<const Quantite> nombres)
{
    ecrireResultat(sortie, conversions[choix - 1], nombres, Debordement::modulo);
}
BENCHMARK_CAPTURE(ligne, secondeAutres, [](Sortie& s, Quantite x) { conversion(s, 1, std::array{x}); });
BENCHMARK_CAPTURE(ligne, hmjEnSeconde, [](Sortie& s, Quantite x) { conversion(s, 2, std::array{x, x, x, x}); });
BENCHMARK_CAPTURE(ligne, minutesAutres, [](Sortie& s, Quantite x) { conversion(s, 3, std::array{x}); });
BENCHMARK_CAPTURE(ligne, hmjEnMinutes, [](Sortie& s, Quantite x) { conversion(s, 4, std::array{x, x, x}); });

}  // namespace

BENCHMARK_MAIN();
