#!/usr/bin/env python3
"""Checks the VS Code extension the build makes (build/editors/vscode) as
the editor checks an extension's manifest when it loads one, and loads its
code with stand-ins for the editor and the client library:

- name and publisher are lower-case identifiers, version is a semantic
  version (x.y.z), engines.vscode is a version range the client library
  takes (^1.82.0 or later);
- main names a file there; activationEvents are events the editor knows;
- contributes has only keys the editor knows, and each is of its shape:
  languages (id, extensions with their dot, a language configuration that
  parses, with the dialect's line comment and brackets), grammars (for a
  contributed language, with a scope name, a file that parses), commands
  (command and title), configuration (typed properties with defaults);
- each file named is in the extension;
- the code, loaded by node, registers its command and starts bas2c-lsp
  through the client library for BASIC files.

  vscode_manifest.py EXTENSION_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

DIR = None

SEMVER = re.compile(r"^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(-[0-9A-Za-z.-]+)?(\+[0-9A-Za-z.-]+)?$")
RANGE = re.compile(r"^\^?(\d+)\.(\d+)\.(\d+)$")
CONTRIBUTION_POINTS = {
    "authentication", "breakpoints", "colors", "commands", "configuration", "configurationDefaults",
    "customEditors", "debuggers", "grammars", "icons", "iconThemes", "jsonValidation", "keybindings",
    "languages", "menus", "problemMatchers", "problemPatterns", "productIconThemes", "resourceLabelFormatters",
    "semanticTokenModifiers", "semanticTokenScopes", "semanticTokenTypes", "snippets", "submenus",
    "taskDefinitions", "terminal", "themes", "typescriptServerPlugins", "views", "viewsContainers",
    "viewsWelcome", "walkthroughs",
}
ACTIVATION_PREFIXES = ("onLanguage:", "onCommand:", "onDebug", "workspaceContains:", "onFileSystem:", "onView:",
                       "onUri", "onWebviewPanel:", "onCustomEditor:", "onAuthenticationRequest:", "onStartupFinished",
                       "onTerminalProfile:", "onWalkthrough:", "onRenderer:")


def load(name):
    with open(os.path.join(DIR, name), encoding="utf-8") as f:
        return json.load(f)


def exists(path):
    return os.path.isfile(os.path.normpath(os.path.join(DIR, path)))


class Manifest(unittest.TestCase):
    def setUp(self):
        self.m = load("package.json")

    def test_identity(self):
        self.assertRegex(self.m["name"], r"^[a-z0-9][a-z0-9._-]*$")
        self.assertRegex(self.m["publisher"], r"^[a-z0-9][a-z0-9-]*$")
        self.assertRegex(self.m["version"], SEMVER)
        self.assertEqual(self.m["version"], "1.0.0")

    def test_engines(self):
        engine = RANGE.match(self.m["engines"]["vscode"])
        self.assertTrue(engine, self.m["engines"]["vscode"])
        # The client library (vscode-languageclient 9) needs 1.82 or later.
        self.assertRegex(self.m["dependencies"]["vscode-languageclient"], r"^\^9\.\d+\.\d+$")
        self.assertGreaterEqual((int(engine.group(1)), int(engine.group(2))), (1, 82))

    def test_main_and_activation(self):
        self.assertTrue(exists(self.m["main"]), self.m["main"])
        for event in self.m["activationEvents"]:
            self.assertTrue(event.startswith(ACTIVATION_PREFIXES), event)
        self.assertIn("onLanguage:bas2c", self.m["activationEvents"])

    def test_contribution_points(self):
        c = self.m["contributes"]
        self.assertLessEqual(set(c), CONTRIBUTION_POINTS)
        ids = set()
        for language in c["languages"]:
            self.assertRegex(language["id"], r"^[A-Za-z0-9_.-]+$")
            ids.add(language["id"])
            for extension in language["extensions"]:
                self.assertTrue(extension.startswith("."), extension)
            self.assertTrue(exists(language["configuration"]))
            configuration = load(language["configuration"])
            # The dialect's comment runs from an apostrophe to the line end.
            self.assertEqual(configuration["comments"], {"lineComment": "'"})
            for pair in configuration["brackets"]:
                self.assertEqual(len(pair), 2)
            self.assertIn(["(", ")"], configuration["brackets"])
            for pair in configuration["autoClosingPairs"]:
                self.assertEqual(set(pair) - {"open", "close", "notIn"}, set())
        for grammar in c["grammars"]:
            self.assertIn(grammar["language"], ids)
            self.assertRegex(grammar["scopeName"], r"^[a-z0-9.]+$")
            self.assertTrue(exists(grammar["path"]))
            self.assertEqual(load(grammar["path"])["scopeName"], grammar["scopeName"])
            for scope, language in grammar.get("embeddedLanguages", {}).items():
                self.assertIsInstance(language, str, scope)
        for command in c["commands"]:
            self.assertRegex(command["command"], r"^[A-Za-z0-9_.-]+$")
            self.assertIsInstance(command["title"], str)
        for name, setting in c["configuration"]["properties"].items():
            self.assertIn(setting["type"], ("string", "boolean", "number", "integer", "array", "object"), name)
            self.assertIn("default", setting)
            self.assertIsInstance(setting["description"], str)


STAND_INS = {
    # The editor: records what the extension registers and asks.
    "vscode/index.js": """
exports.registered = [];
exports.commands = { registerCommand: (name, f) => { exports.registered.push(name); return { dispose() {} }; } };
exports.workspace = { getConfiguration: (section) => ({ get: (key) => undefined }) };
exports.window = { showWarningMessage: (m) => { exports.warning = m; } };
exports.ViewColumn = { Beside: -2 };
""",
    # The client library: records the server it is told to start.
    "vscode-languageclient/node.js": """
exports.TransportKind = { stdio: 0 };
exports.started = [];
exports.LanguageClient = class {
  constructor(id, name, server, options) { Object.assign(this, { id, name, server, options }); }
  start() { exports.started.push(this); return Promise.resolve(); }
  stop() { return Promise.resolve(); }
};
""",
}

LOADER = """
const vscode = require('vscode');
const lc = require('vscode-languageclient/node');
const extension = require(process.argv[2]);
const context = { subscriptions: [], extensionPath: '/x' };
Promise.resolve(extension.activate(context)).then(() => {
  const c = lc.started[0];
  console.log(JSON.stringify({ commands: vscode.registered, id: c.id, command: c.server.command,
                               selector: c.options.documentSelector, subscriptions: context.subscriptions.length }));
  return extension.deactivate();
});
"""


class Code(unittest.TestCase):
    def test_it_starts_the_language_server(self):
        node = shutil.which("node")
        self.assertIsNotNone(node, "node is needed (scripts/deps.sh installs it)")
        with tempfile.TemporaryDirectory() as tmp:
            for path, text in STAND_INS.items():
                os.makedirs(os.path.join(tmp, "node_modules", os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(tmp, "node_modules", path), "w") as f:
                    f.write(text)
            with open(os.path.join(tmp, "load.js"), "w") as f:
                f.write(LOADER)
            main = os.path.abspath(os.path.join(DIR, load("package.json")["main"]))
            # The extension finds the stand-ins as it would find the installed modules.
            env = dict(os.environ, NODE_PATH=os.path.join(tmp, "node_modules"))
            ran = subprocess.run([node, os.path.join(tmp, "load.js"), main], capture_output=True, text=True,
                                 env=env, timeout=60)
            self.assertEqual(ran.returncode, 0, ran.stderr)
            self.assertEqual(json.loads(ran.stdout), {
                "commands": ["bas2c.showCText"], "id": "bas2c", "command": "bas2c-lsp",
                "selector": [{"language": "bas2c"}], "subscriptions": 1,
            })
            contributed = [c["command"] for c in load("package.json")["contributes"]["commands"]]
            self.assertEqual(contributed, ["bas2c.showCText"])


if __name__ == "__main__":
    DIR = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
