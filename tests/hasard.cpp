// hasard TAILLE [OCTET]: TAILLE pseudo-random bytes on standard output, the
// same on every run (xorshift64*, fixed seed); OCTET, when given, never
// appears in them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    unsigned long long reste = std::strtoull(argv[1], nullptr, 10);
    const int exclu = argc > 2 ? argv[2][0] : -1;
    std::uint64_t etat = 0x9E3779B97F4A7C15u;
    static unsigned char bloc[1 << 16];
    while (reste > 0) {
        std::size_t n = 0;
        while (n < sizeof bloc && n < reste) {
            etat ^= etat >> 12;
            etat ^= etat << 25;
            etat ^= etat >> 27;
            const auto octet = static_cast<unsigned char>((etat * 0x2545F4914F6CDD1Du) >> 56);
            if (octet != exclu)
                bloc[n++] = octet;
        }
        if (std::fwrite(bloc, 1, n, stdout) != n)
            return 1;
        reste -= n;
    }
    return 0;
}
