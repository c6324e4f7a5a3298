// The VS Code extension's code: starts the language server bas2c-lsp for
// BASIC files (diagnostics, hover, definitions, references, outline,
// completion) and shows the C text of a file beside it.
'use strict';
const vscode = require('vscode');

let client;

// The client library, installed with `npm install` in the extension's
// folder; without it the extension only colours the source.
function languageClient(context) {
  try {
    return require('vscode-languageclient/node');
  } catch (e) {
    vscode.window.showWarningMessage(
      'bas2c: run "npm install --omit=dev" in ' + context.extensionPath + ' for diagnostics and the other help of bas2c-lsp.');
    return null;
  }
}

// bas2c.showCText: asks the server for the C text of the active file and
// opens it beside the file.
async function showCText() {
  const editor = vscode.window.activeTextEditor;
  if (!client || !editor || editor.document.languageId !== 'bas2c') return;
  try {
    const text = await client.sendRequest('workspace/executeCommand', {
      command: 'bas2c.showC',
      arguments: [editor.document.uri.toString()],
    });
    const document = await vscode.workspace.openTextDocument({ language: 'c', content: text });
    await vscode.window.showTextDocument(document, vscode.ViewColumn.Beside);
  } catch (e) {
    vscode.window.showErrorMessage('bas2c: ' + (e && e.message ? e.message : String(e)));
  }
}

function activate(context) {
  context.subscriptions.push(vscode.commands.registerCommand('bas2c.showCText', showCText));
  const lc = languageClient(context);
  if (!lc) return;
  const command = vscode.workspace.getConfiguration('bas2c').get('server.path') || 'bas2c-lsp';
  const server = { command: command, args: [], transport: lc.TransportKind.stdio };
  client = new lc.LanguageClient('bas2c', 'BASIC (bas2c)', server, { documentSelector: [{ language: 'bas2c' }] });
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
