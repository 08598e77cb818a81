#!/usr/bin/env node
// Renders ZPL to PNG pictures, one per label (^XA ... ^XZ), for a person to
// look at; not used by the tests. Needs the npm package zpl-renderer-js;
// scripts/render-label.sh installs it and runs this.
//
//   node scripts/render-zpl.cjs OUT.png [--dpmm N] [--width-mm W] [--height-mm H] < label.zpl
//
// --dpmm: 8 (203 dpi, default), 12 (300 dpi) or 24 (600 dpi). The label's size
// comes from its ^PW and ^LL when not given. With several labels the pictures
// are OUT-1.png, OUT-2.png, ...
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { createRequire } = require('node:module');

function usage(msg) {
  if (msg) console.error('render-zpl: ' + msg);
  console.error('usage: node render-zpl.cjs OUT.png [--dpmm N] [--width-mm W] [--height-mm H] < label.zpl');
  process.exit(2);
}

const args = process.argv.slice(2);
let out = null;
const opts = { dpmm: 8, widthMm: null, heightMm: null };
for (let i = 0; i < args.length; i++) {
  const a = args[i];
  const next = () => { if (i + 1 >= args.length) usage(a + ' needs a value'); return Number(args[++i]); };
  if (a === '--dpmm') opts.dpmm = next();
  else if (a === '--width-mm') opts.widthMm = next();
  else if (a === '--height-mm') opts.heightMm = next();
  else if (a.startsWith('--')) usage('unknown option ' + a);
  else if (out === null) out = a;
  else usage('unexpected argument ' + a);
}
if (!out) usage('OUT.png is required');
if (![8, 12, 24].includes(opts.dpmm)) usage('--dpmm takes 8, 12 or 24');

const moduleDir = path.resolve(process.env.ZPL_RENDERER_DIR || path.join(process.cwd(), 'build', 'zpl-renderer'));
const req = createRequire(path.join(moduleDir, 'package.json'));
let renderer;
try {
  renderer = req('zpl-renderer-js');
} catch (e) {
  console.error('render-zpl: zpl-renderer-js not found under ' + moduleDir +
                ' (npm install --prefix ' + moduleDir + ' zpl-renderer-js)');
  process.exit(1);
}

const zpl = fs.readFileSync(0, 'utf8');
const labels = zpl.split(/(?=\^XA)/i).filter((l) => /\^XZ/i.test(l));
if (labels.length === 0) {
  console.error('render-zpl: no label (^XA ... ^XZ) on standard input');
  process.exit(1);
}

function sizeMm(label, command, given) {
  if (given) return given;
  const m = label.match(new RegExp('\\^' + command + '(\\d+)', 'i'));
  return m ? Number(m[1]) / opts.dpmm : null;
}

(async () => {
  const { api } = await renderer.ready;
  for (let i = 0; i < labels.length; i++) {
    const w = sizeMm(labels[i], 'PW', opts.widthMm) || 101.6;
    const h = sizeMm(labels[i], 'LL', opts.heightMm) || 101.6;
    const png = await api.zplToBase64Async(labels[i], w, h, opts.dpmm);
    const file = labels.length === 1 ? out : out.replace(/(\.png)?$/i, '-' + (i + 1) + '.png');
    fs.writeFileSync(file, Buffer.from(png, 'base64'));
    console.log(file + ' (' + w.toFixed(1) + ' x ' + h.toFixed(1) + ' mm, ' + opts.dpmm + ' dots/mm)');
  }
})().catch((e) => {
  console.error('render-zpl: ' + (e && e.message ? e.message : e));
  process.exit(1);
});
