// The browser build's program in Node (no page): node web/test/node-demo.js SITE_DIR [options]
// runs it headless with the desktop's options, e.g. --headless --autoplay --matches 3 --seed 4.
'use strict';
const path = require('path');
const site = path.resolve(process.argv[2]);
process.chdir(site);
global.Module = {
  arguments: process.argv.slice(3),
  preRun: [() => Module.FS.mkdir('/data')],  // a fresh data folder in memory
  print: text => console.log(text),
  printErr: text => console.error(text),
  onExit: code => { process.exitCode = code; },
};
require(path.join(site, 'bootbrawl.js'));
