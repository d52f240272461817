#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the terminal runs need.
set -euo pipefail
# libcups2-dev prints reports through CUPS; cups-daemon and cups-client let
# the tests run a private scheduler and queue. Reports written as PDF are
# drawn by cairo in DejaVu Sans Mono (it has the box characters), found
# through fontconfig and loaded by FreeType; the tests read them back with
# poppler's tools. QRVSTATS reads the nflverse play-by-play files with the
# fast C++ CSV parser (libfccp-dev) and ISA-L's inflate (libisal-dev; where
# an architecture lacks it, zlib's inflate is used, and the tests and the
# bench compress with zlib), and fetches them with libcurl
# (its tests serve the files with python3's http.server). The fuzz targets are built by
# clang 16 with its libFuzzer and sanitizer runtimes (libclang-rt-16-dev;
# clang 14 cannot compile the record views); llvm-16 symbolizes their
# stacks. The league pages are checked in Debian's chromium, driven by node.
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux less
  libcups2-dev cups-daemon cups-client libcairo2-dev libfontconfig-dev libfreetype-dev
  fonts-dejavu-core poppler-utils libfccp-dev libisal-dev zlib1g-dev libcurl4-openssl-dev python3 clang-16
  libclang-rt-16-dev llvm-16 chromium)
# node and npm from Debian, unless the machine has them already (a node of
# its own brings its npm).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The page checker's npm packages (puppeteer-core, axe-core), exactly as
# the lock file has them, into tools/browser/node_modules.
browser="$(dirname "$0")/browser"
if [ ! -d "$browser/node_modules" ] || [ "$browser/package-lock.json" -nt "$browser/node_modules" ]; then
  npm ci --prefix "$browser" --no-audit --no-fund
  touch "$browser/node_modules"
fi
