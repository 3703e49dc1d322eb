#!/usr/bin/env node
// Builds data/Typing/web_names.txt, the word lists behind the editor's completion, from
// maintained npm packages (fetched with `npm pack`, pinned below). Run it by hand when a newer
// version of a package is wanted, and commit the file it writes:
//   node tools/make_web_names.mjs
// It also writes editor/typing/void_elements.inc.
//
// Sources (all MIT except mdn-data, CC0-1.0):
//   html-tag-names, html-void-elements, html-element-attributes, html-event-attributes,
//   character-entities, character-entities-legacy (wooorm); @vscode/web-custom-data (Microsoft:
//   attribute value sets, CSS properties and their keywords); mdn-data (Mozilla: CSS property
//   names); @babel/helper-validator-identifier (JavaScript reserved words).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const packages = {
  'html-tag-names': '2.1.0',
  'html-void-elements': '3.0.0',
  'html-element-attributes': '3.5.0',
  'html-event-attributes': '2.2.0',
  'character-entities': '2.0.2',
  'character-entities-legacy': '3.0.0',
  '@vscode/web-custom-data': '0.6.3',
  'mdn-data': '2.39.0',
  '@babel/helper-validator-identifier': '7.29.20',
};

const work = mkdtempSync(join(tmpdir(), 'web-names-'));
const roots = {};
try {
  for (const [name, version] of Object.entries(packages)) {
    const tarball = execFileSync('npm', ['pack', '--silent', `${name}@${version}`], { cwd: work })
      .toString().trim().split('\n').pop();
    const folder = join(work, tarball.replace(/\.tgz$/, ''));
    execFileSync('mkdir', ['-p', folder]);
    execFileSync('tar', ['xzf', join(work, tarball), '-C', folder]);
    roots[name] = join(folder, 'package');
  }
  const load = async (name, file = 'index.js') => import(pathToFileURL(join(roots[name], file)));
  const json = (name, file) => JSON.parse(readFileSync(join(roots[name], file), 'utf8'));

  const { htmlTagNames } = await load('html-tag-names');
  const { htmlVoidElements } = await load('html-void-elements');
  const { htmlElementAttributes } = await load('html-element-attributes');
  const { htmlEventAttributes } = await load('html-event-attributes');
  const { characterEntities } = await load('character-entities');
  const { characterEntitiesLegacy } = await load('character-entities-legacy');
  const html = json('@vscode/web-custom-data', 'data/browsers.html-data.json');
  const css = json('@vscode/web-custom-data', 'data/browsers.css-data.json');
  const mdnProperties = json('mdn-data', 'css/properties.json');
  const keywordSource = readFileSync(
    join(roots['@babel/helper-validator-identifier'], 'lib/keyword.js'), 'utf8');

  const sorted = (set) => [...set].sort();
  const isWord = (w) => /^[A-Za-z][A-Za-z0-9-]*$/.test(w);
  const out = ['Tagwrighter web names 1'];

  // Elements: every known HTML element; void ones marked.
  const elements = new Set(htmlTagNames);
  for (const tag of html.tags) elements.add(tag.name);
  out.push('[elements]', ...sorted(elements));
  out.push('[void]', ...sorted(new Set(htmlVoidElements)));

  // Attributes per element; "*" holds the global and event attributes.
  const attributes = new Map();
  const addAttribute = (tag, name) => {
    if (!isWord(name)) return;
    if (!attributes.has(tag)) attributes.set(tag, new Set());
    attributes.get(tag).add(name);
  };
  for (const [tag, names] of Object.entries(htmlElementAttributes))
    for (const name of names) addAttribute(tag, name);
  for (const name of htmlEventAttributes) addAttribute('*', name);
  for (const attribute of html.globalAttributes) addAttribute('*', attribute.name);
  for (const tag of html.tags)
    for (const attribute of tag.attributes) addAttribute(tag.name, attribute.name);
  out.push('[attributes]');
  for (const tag of sorted(attributes.keys())) out.push(`${tag} ${sorted(attributes.get(tag)).join(' ')}`);

  // Values of attributes with a fixed set of them.
  const valueSets = new Map(html.valueSets.map((s) => [s.name, s.values.map((v) => v.name)]));
  const values = new Map();
  const addValues = (tag, attribute) => {
    const set = attribute.valueSet && valueSets.get(attribute.valueSet);
    if (!set || attribute.valueSet === 'v') return; // "v": a boolean attribute, no value
    const words = set.filter((w) => /^_?[A-Za-z][A-Za-z0-9-]*$/.test(w));
    if (words.length) values.set(`${tag} ${attribute.name}`, sorted(new Set(words)));
  };
  for (const attribute of html.globalAttributes) addValues('*', attribute);
  for (const tag of html.tags) for (const attribute of tag.attributes) addValues(tag.name, attribute);
  out.push('[values]');
  for (const key of sorted(values.keys())) out.push(`${key} ${values.get(key).join(' ')}`);

  // Named character references as written after "&": every name with its ";", and the legacy
  // names that may stand without it.
  const entities = new Set(Object.keys(characterEntities).map((n) => `${n};`));
  for (const name of characterEntitiesLegacy) entities.add(name);
  out.push('[entities]', ...sorted(entities));

  // CSS properties, each with its keywords.
  const properties = new Map();
  for (const name of Object.keys(mdnProperties)) if (isWord(name) || /^-[a-z]/.test(name)) properties.set(name, new Set());
  for (const property of css.properties) {
    if (!properties.has(property.name)) properties.set(property.name, new Set());
    for (const value of property.values || []) if (isWord(value.name)) properties.get(property.name).add(value.name);
  }
  out.push('[css]');
  for (const name of sorted(properties.keys()))
    out.push([name, ...sorted(properties.get(name))].join(' '));

  // JavaScript reserved words.
  const keywords = new Set();
  for (const list of ['keyword', 'strict'])
    for (const m of keywordSource.match(new RegExp(`${list}: \\[([^\\]]*)\\]`))[1].matchAll(/"([^"]+)"/g))
      keywords.add(m[1]);
  out.push('[js]', ...sorted(keywords));

  const root = join(dirname(fileURLToPath(import.meta.url)), '..');
  const target = join(root, 'data', 'Typing', 'web_names.txt');
  writeFileSync(target, out.join('\n') + '\n');
  // The void elements are also compiled in: folding and closing tags need them from the first
  // paint on, before the word lists are loaded.
  writeFileSync(join(root, 'editor', 'typing', 'void_elements.inc'),
    '// Generated by tools/make_web_names.mjs from html-void-elements; do not edit.\n' +
    sorted(new Set(htmlVoidElements)).map((n) => `"${n}",`).join('\n') + '\n');
  // Where the lists come from, with each package's licence, laid beside them.
  const notices = ['The word lists in web_names.txt are generated by tools/make_web_names.mjs from',
    'these npm packages; their licences follow.', ''];
  for (const [name, version] of Object.entries(packages)) {
    const meta = json(name, 'package.json');
    notices.push('='.repeat(78), `${name} ${version} (${meta.license})`, '='.repeat(78));
    const file = ['license', 'LICENSE', 'LICENSE.md', 'license.md'].find((f) => {
      try { readFileSync(join(roots[name], f)); return true; } catch { return false; }
    });
    notices.push(file ? readFileSync(join(roots[name], file), 'utf8').trim() : `License: ${meta.license}`, '');
  }
  writeFileSync(join(root, 'data', 'Typing', 'SOURCES.txt'), notices.join('\n'));
  console.log(`${target}: ${elements.size} elements, ${entities.size} entities, ${properties.size} CSS properties, ${keywords.size} keywords`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
