// bootbrawl-assets OUTDIR [--preview DIR] [--icons DIR]: writes every resource of the game into
// OUTDIR; with --preview also unscrambled copies and contact sheets of every sprite sheet into DIR;
// with --icons the desktop icon at every size into DIR (an icon theme's layout).
#include <chrono>
#include <cstdio>
#include <string>

#include "assets/gen/Gen.h"

int main(int argc, char** argv) {
    gen::Output out;
    std::string iconDir;  // empty: no desktop icons
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--preview" && i + 1 < argc) {
            out.previewDir = argv[++i];
        } else if (a == "--icons" && i + 1 < argc) {
            iconDir = argv[++i];
        } else if (!a.empty() && a[0] != '-' && out.root.empty()) {
            out.root = a;
        } else {
            std::fprintf(stderr, "usage: bootbrawl-assets OUTDIR [--preview DIR] [--icons DIR]\n");
            return 2;
        }
    }
    if (out.root.empty()) {
        std::fprintf(stderr, "usage: bootbrawl-assets OUTDIR [--preview DIR] [--icons DIR]\n");
        return 2;
    }
    gen::setOutput(out);

    auto start = std::chrono::steady_clock::now();
    gen::makeFigures();
    gen::makePitch();
    gen::makeInterface();
    gen::makeSounds();
    gen::makeGdpr();
    gen::makeChallenge();
    gen::makeTournament();
    gen::makeShop();
    gen::makeHub();
    gen::writeSheets();
    if (!iconDir.empty()) gen::makeIcons(iconDir);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bootbrawl-assets: resources written to %s in %.2f s\n", out.root.c_str(), seconds);
    return 0;
}
