/*
 * Keeps the site's stylesheet as text built into the program and hands out a view of it, which
 * BuildSite copies into style.css. Colours are named once at the top and redefined for dark
 * systems, so the rules below them need no dark version of their own.
 */
#include "pages/stylesheet.h"

namespace qrv {

namespace {

// The class names must match those the pages write, such as legend, swatch, grid and axis.
// Polylines need `fill: none`, or SVG would fill the shape under each line; their stroke colour is
// left out because a rule here would override the team colour set on the element. The print block
// stays last so that it wins over equal rules above it.
constexpr std::string_view kStylesheet = R"css(:root {
  color-scheme: light dark;
  --text: #1a1a1a;
  --back: #ffffff;
  --muted: #4a4a4a;
  --rule: #c8c8c8;
  --band: #f0f3f7;
  --link: #0b4f9c;
  --accent: #9c1b1b;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e8e8e8;
    --back: #121417;
    --muted: #b8b8b8;
    --rule: #4a4f57;
    --band: #1e2227;
    --link: #8cc4ff;
    --accent: #ff9a9a;
  }
}
* { box-sizing: border-box; }
body {
  margin: 0 auto;
  max-width: 72rem;
  padding: 0.75rem;
  font: 1rem/1.4 system-ui, sans-serif;
  color: var(--text);
  background: var(--back);
}
a { color: var(--link); }
.league { margin: 0; font-size: 1.25rem; font-weight: bold; color: var(--accent); }
nav ul { display: flex; flex-wrap: wrap; gap: 0.25rem 1rem; margin: 0.5rem 0; padding: 0; list-style: none; }
nav a[aria-current="page"] { font-weight: bold; text-decoration: none; }
h1 { font-size: 1.5rem; margin: 0.75rem 0; }
h2 { font-size: 1.2rem; margin: 1.25rem 0 0.5rem; }
.frame { max-width: 100%; overflow-x: auto; margin: 0 0 1rem; }
table { border-collapse: collapse; }
caption { text-align: left; font-weight: bold; padding: 0.25rem 0; }
th, td { padding: 0.2rem 0.5rem; border-bottom: 1px solid var(--rule); text-align: left; white-space: nowrap; }
thead th { background: var(--band); }
tbody th { font-weight: normal; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
.note { color: var(--muted); }
figure { margin: 0 0 1rem; }
figure svg { display: block; width: 100%; max-width: 48rem; height: auto; }
svg text { fill: var(--text); font: 12px system-ui, sans-serif; }
svg .axis { stroke: var(--muted); stroke-width: 1; }
svg .grid { stroke: var(--rule); stroke-width: 0.5; }
svg polyline { fill: none; stroke-width: 2; }
.legend { display: flex; flex-wrap: wrap; gap: 0.25rem 1rem; margin: 0.5rem 0; padding: 0; list-style: none; }
.swatch { display: inline-block; width: 1rem; height: 0.6rem; margin-right: 0.3rem; }
@media print {
  body { max-width: none; padding: 0; color: #000; background: #fff; }
  nav { display: none; }
  .frame { overflow: visible; break-after: page; }
  .frame:last-child { break-after: auto; }
  a { color: #000; }
}
)css";

}  // namespace

// The view points at a constant, so it stays valid for the whole run.
std::string_view Stylesheet() { return kStylesheet; }

}  // namespace qrv
