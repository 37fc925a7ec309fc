// Renders every .svg of a folder (one level) at a width of 48 pixels through resvg's npm package
// and writes each PNG into an output folder, in this one process: the baseline of resview's
// rendering benchmark. Usage: node resvg_render.mjs <resvg-js module dir> <folder> <outdir>
// Prints the icons written and the seconds spent rendering and writing them (without start-up).
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, basename } from "node:path";

const [moduleDir, folder, outdir] = process.argv.slice(2);
const { Resvg } = createRequire(join(moduleDir, "package.json"))("@resvg/resvg-js");

// Icons carry no text: leaving the system fonts unloaded gives resvg its fastest start.
const options = { fitTo: { mode: "width", value: 48 }, font: { loadSystemFonts: false } };
const start = process.hrtime.bigint();
let written = 0;
for (const name of readdirSync(folder).filter((n) => n.endsWith(".svg")).sort()) {
    const png = new Resvg(readFileSync(join(folder, name)), options).render().asPng();
    writeFileSync(join(outdir, basename(name, ".svg") + ".png"), png);
    ++written;
}
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(`${written} ${seconds.toFixed(3)}`);
