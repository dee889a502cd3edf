// `make test-web`: serves a built site on loopback and runs every check file in scripts/web/checks/ (in
// name order) against it in headless Chromium. Each file exports { name, run({ site, shots }) } and
// reports through lib/report.js; a file that throws counts as one failure. Prints "N passed, N failed".
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { serve } = require('./lib/site');
const report = require('./lib/report');

async function main() {
  const [root, shots] = process.argv.slice(2);
  fs.mkdirSync(shots, { recursive: true });
  const only = process.env.WEB_CHECKS ? process.env.WEB_CHECKS.split(',') : null; // e.g. WEB_CHECKS=play
  const dir = path.join(__dirname, 'checks');
  const files = fs.readdirSync(dir).filter((f) => f.endsWith('.js')).sort();
  const site = await serve(root);
  try {
    for (const file of files) {
      const group = require(path.join(dir, file));
      if (only && !only.includes(path.basename(file, '.js'))) continue;
      console.log(`-- ${group.name}`);
      try {
        await group.run({ site, shots });
      } catch (e) {
        report.broken(group.name, e);
      } finally {
        site.restore();
      }
    }
  } finally {
    await site.close();
  }
  console.log(`web: screenshots in ${shots}`);
  process.exit(report.summary() ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  report.broken('the browser tests', e);
  report.summary();
  process.exit(1);
});
