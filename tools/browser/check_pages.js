// Loads every page of a published league folder from file:// in headless
// chromium and checks what a reader would meet: the page loads with no
// console error, no failed request and nothing fetched from outside the
// folder; at a phone's and a desktop's width it is no wider than the
// window; in light and dark mode axe-core finds no accessibility violation. With --teams and
// --weeks the season chart must hold one line a team with a point a closed
// week, and its screenshot is kept beside the pages' folder.
//
//   node check_pages.js SITE_DIR [--teams N --weeks W] [--chromium PATH]
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');

// A phone and a desktop, and the desktop in dark mode (its colours must keep
// their contrast too).
const kViews = [
  { width: 375, scheme: 'light' },
  { width: 1280, scheme: 'light' },
  { width: 1280, scheme: 'dark' },
];

function parseArguments(argv) {
  const options = { site: null, teams: null, weeks: null, chromium: '/usr/bin/chromium' };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--teams') options.teams = Number(argv[++i]);
    else if (arg === '--weeks') options.weeks = Number(argv[++i]);
    else if (arg === '--chromium') options.chromium = argv[++i];
    else options.site = path.resolve(arg);
  }
  if (!options.site) throw new Error('usage: node check_pages.js SITE_DIR [--teams N --weeks W]');
  return options;
}

// What went wrong on one page at one width, as lines of text.
async function checkPage(browser, site, file, view, axeSource) {
  const problems = [];
  const page = await browser.newPage();
  await page.setViewport({ width: view.width, height: 800 });
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: view.scheme }]);
  const folder = pathToFileURL(site).href + '/';
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().startsWith(folder)) {
      request.continue();
    } else {
      problems.push(`requested from outside the folder: ${request.url()}`);
      request.abort();
    }
  });
  page.on('requestfailed', (request) => {
    if (request.url().startsWith(folder)) problems.push(`request failed: ${request.url()}`);
  });
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));

  const response = await page.goto(folder + file, { waitUntil: 'load' });
  if (!response) problems.push('no response');
  const widths = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    window: window.innerWidth,
  }));
  if (widths.page > widths.window) {
    problems.push(`page is ${widths.page} px wide in a window of ${widths.window} px`);
  }
  await page.addScriptTag({ content: axeSource });
  const results = await page.evaluate(() => window.axe.run(document));
  for (const violation of results.violations) {
    const where = violation.nodes.map((node) => node.target.join(' ')).slice(0, 3).join(', ');
    problems.push(`axe ${violation.impact} ${violation.id}: ${violation.help} (${where})`);
  }
  await page.close();
  return problems;
}

// The season chart: one line a team, each with a point a closed week.
async function checkSeasonChart(browser, site, teams, weeks) {
  const problems = [];
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(pathToFileURL(path.join(site, 'season.html')).href, { waitUntil: 'load' });
  const lines = await page.evaluate(() =>
    Array.from(document.querySelectorAll('svg.weekly polyline')).map(
      (line) => line.getAttribute('points').trim().split(/\s+/).length));
  if (lines.length !== teams) problems.push(`season chart has ${lines.length} lines, not ${teams}`);
  lines.forEach((points, i) => {
    if (points !== weeks) problems.push(`season line ${i + 1} has ${points} points, not ${weeks}`);
  });
  const chart = await page.$('svg.weekly');
  if (!chart) {
    problems.push('season.html has no weekly chart');
  } else {
    const box = await chart.boundingBox();
    if (!box || box.width < 100 || box.height < 100) problems.push('the weekly chart is not drawn');
    await chart.screenshot({ path: path.join(path.dirname(site), 'season-chart.png') });
  }
  await page.close();
  return problems;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const files = fs.readdirSync(options.site).filter((name) => name.endsWith('.html')).sort();
  if (files.length === 0) throw new Error(`no pages in ${options.site}`);
  const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    // Root in a container has no user namespaces for chromium's sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--allow-file-access-from-files'],
  });
  let passed = 0;
  let failed = 0;
  const report = (name, problems) => {
    if (problems.length === 0) {
      ++passed;
      console.log(`ok   ${name}`);
    } else {
      ++failed;
      console.log(`FAIL ${name}`);
      for (const problem of problems) console.log(`     ${problem}`);
    }
  };
  try {
    for (const file of files) {
      for (const view of kViews) {
        report(`${file} at ${view.width} px, ${view.scheme}`,
          await checkPage(browser, options.site, file, view, axeSource));
      }
    }
    if (options.teams !== null) {
      report('season chart', await checkSeasonChart(browser, options.site, options.teams, options.weeks));
    }
  } finally {
    await browser.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exitCode = 1;
});
