// The browser build's program in Node (no page): node web/test/node-demo.js SITE_DIR [options]
// runs it headless with the desktop's options, e.g. --headless --autoplay --matches 3 --seed 4.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const site = path.resolve(process.argv[2]);
const program = path.join(site, 'bootbrawl.js');
process.chdir(site);
const Module = {
  arguments: process.argv.slice(3),
  preRun: [() => Module.FS.mkdir('/data')],  // a fresh data folder in memory
  print: text => console.log(text),
  printErr: text => console.error(text),
  onExit: code => { process.exitCode = code; },
};
// The program's loader looks for a Module of its caller's scope, which require() would hide.
vm.runInThisContext(`(function (Module, require, __dirname, __filename) {${fs.readFileSync(program, 'utf8')}\n})`,
                    { filename: program })(Module, require, site, program);
