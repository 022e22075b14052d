// Side-by-side of our crossword layout and the npm package crossword-layout-generator on the
// same word sets. Usage: node compare.js SETS.json OURS.json
// SETS.json: array of word arrays. OURS.json: lexiloop-levelgen --layout-sets output.
"use strict";
const fs = require("fs");
const path = require("path");
const clg = require(path.join(__dirname, "node_modules", "crossword-layout-generator"));

// Words as {word, cells: [[x, y], ...]} -> placed count, largest connected group, area, legal.
function measure(words) {
  const owner = new Map();
  const parent = words.map((_, i) => i);
  const find = (i) => (parent[i] === i ? i : (parent[i] = find(parent[i])));
  const grid = new Map();
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  words.forEach((w, i) => {
    for (const [x, y] of w.cells) {
      const key = x + "," + y;
      if (owner.has(key)) parent[find(i)] = find(owner.get(key));
      else owner.set(key, i);
      grid.set(key, w.word[w.cells.findIndex((c) => c[0] === x && c[1] === y)]);
      minX = Math.min(minX, x); maxX = Math.max(maxX, x);
      minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }
  });
  const groups = new Map();
  words.forEach((_, i) => groups.set(find(i), (groups.get(find(i)) || 0) + 1));
  // Legal: every run of two or more letters, across or down, is exactly one placed word.
  const starts = new Set(words.map((w) => w.cells[0] + "|" + w.dir + "|" + w.word.length));
  let legal = true;
  for (const key of grid.keys()) {
    const [x, y] = key.split(",").map(Number);
    for (const [dx, dy, dir] of [[1, 0, "a"], [0, 1, "d"]]) {
      if (grid.has(x - dx + "," + (y - dy))) continue;
      let n = 1;
      while (grid.has(x + dx * n + "," + (y + dy * n))) n++;
      if (n >= 2 && !starts.has(x + "," + y + "|" + dir + "|" + n)) legal = false;
    }
  }
  return {
    placed: words.length,
    connected: words.length ? Math.max(...groups.values()) : 0,
    area: words.length ? (maxX - minX + 1) * (maxY - minY + 1) : 0,
    legal,
  };
}

function theirs(set) {
  const input = set.map((w) => ({ clue: "", answer: w }));
  // The package prints its own progress; keep it out of the figures (not out of the timing).
  const log = console.log;
  console.log = () => {};
  const t0 = process.hrtime.bigint();
  const layout = clg.generateLayout(input);
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  console.log = log;
  const words = layout.result
    .filter((r) => r.orientation === "across" || r.orientation === "down")
    .map((r) => ({
      word: r.answer,
      dir: r.orientation === "across" ? "a" : "d",
      cells: [...r.answer].map((_, i) => (r.orientation === "across" ? [r.startx + i, r.starty] : [r.startx, r.starty + i])),
    }));
  return { ...measure(words), ms };
}

function ours(result) {
  // Our y points up and vertical words run towards smaller y: flip y so "down" grows.
  const words = result.words.map((w) => ({
    word: w.word,
    dir: w.direction === 0 ? "a" : "d",
    cells: [...w.word].map((_, i) => (w.direction === 0 ? [w.x + i, -w.y] : [w.x, -w.y + i])),
  }));
  return { ...measure(words), ms: result.ms };
}

const sets = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const mine = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
// The package is timed warmed up: every set laid out this many times first, so the JIT has
// compiled its hot paths before the timed pass (ours is compiled ahead of time).
const WARMUP_PASSES = 3;
for (let pass = 0; pass < WARMUP_PASSES; pass++) sets.forEach((set) => theirs(set));
const sum = { words: 0, ours: { placed: 0, connected: 0, area: 0, ms: 0, illegal: 0 }, theirs: { placed: 0, connected: 0, area: 0, ms: 0, illegal: 0 } };
let oursMoreConnected = 0, theirsMoreConnected = 0, oursSmaller = 0, theirsSmaller = 0, sameCountSets = 0;
sets.forEach((set, i) => {
  const a = ours(mine[i]);
  const b = theirs(set);
  sum.words += set.length;
  for (const [k, r] of [["ours", a], ["theirs", b]]) {
    sum[k].placed += r.placed; sum[k].connected += r.connected; sum[k].area += r.area; sum[k].ms += r.ms;
    if (!r.legal) sum[k].illegal++;
  }
  if (a.connected > b.connected) oursMoreConnected++;
  if (b.connected > a.connected) theirsMoreConnected++;
  if (a.connected === b.connected) {
    sameCountSets++;
    if (a.area < b.area) oursSmaller++;
    if (b.area < a.area) theirsSmaller++;
  }
});
const row = (name, r) =>
  `${name.padEnd(30)} ${String(r.placed).padStart(7)} ${String(r.connected).padStart(10)} ${String(r.area).padStart(9)} ${(r.area / sets.length).toFixed(1).padStart(9)} ${r.ms.toFixed(2).padStart(10)} ${String(r.illegal).padStart(8)}`;
console.log(`${sets.length} word sets, ${sum.words} words (the package timed after ${WARMUP_PASSES} warm-up passes)`);
console.log(`${"layout".padEnd(30)} ${"placed".padStart(7)} ${"connected".padStart(10)} ${"area".padStart(9)} ${"area/set".padStart(9)} ${"total ms".padStart(10)} ${"illegal".padStart(8)}`);
console.log(row("lexiloop-levelgen", sum.ours));
console.log(row("crossword-layout-generator", sum.theirs));
console.log(`sets with more words connected: ours ${oursMoreConnected}, theirs ${theirsMoreConnected}; ` +
  `among the ${sameCountSets} sets with equal counts, smaller area: ours ${oursSmaller}, theirs ${theirsSmaller}`);
console.log(`speed ratio (their time / our time): ${(sum.theirs.ms / Math.max(sum.ours.ms, 1e-9)).toFixed(1)}`);
