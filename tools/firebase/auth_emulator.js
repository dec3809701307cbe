#!/usr/bin/env node
// Starts and stops Firebase's own Authentication emulator for the tests and the run
// command, each run in a folder of its own with free loopback ports, so that several
// builds can run side by side.
//
//   auth_emulator.js start <folder> <project id>   starts it, waits until it answers,
//                                                   seeds the demo accounts and writes
//                                                   <folder>/host ("127.0.0.1:<port>")
//   auth_emulator.js stop <folder>                  stops the one started there
//
// The demo accounts come from demo_accounts.json beside this file; the tests load the
// same file again after each reset.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const path = require("node:path");

const startLimitMs = 180000;
const stopLimitMs = 10000;
const firebaseCli = path.join(__dirname, "node_modules", "firebase-tools", "lib", "bin", "firebase.js");

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function answers(origin) {
  try {
    const reply = await fetch(origin + "/");
    return reply.ok && (await reply.json()).authEmulator?.ready === true;
  } catch {
    return false;
  }
}

async function seed(origin, projectId) {
  const accounts = JSON.parse(fs.readFileSync(path.join(__dirname, "demo_accounts.json"), "utf8"));
  for (const account of accounts) {
    const reply = await fetch(`${origin}/identitytoolkit.googleapis.com/v1/projects/${projectId}/accounts`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: "Bearer owner" },
      body: JSON.stringify(account),
    });
    if (!reply.ok) {
      throw new Error(`seeding ${account.email} answered ${reply.status}: ${await reply.text()}`);
    }
  }
}

async function start(folder, projectId) {
  fs.mkdirSync(path.join(folder, "tmp"), { recursive: true });
  await stop(folder);
  // firebase.json beside this file, on free ports of this run.
  const config = JSON.parse(fs.readFileSync(path.join(__dirname, "firebase.json"), "utf8"));
  for (const part of ["auth", "hub", "logging"]) {
    config.emulators[part].port = await freePort();
  }
  const auth = config.emulators.auth.port;
  const configPath = path.join(folder, "firebase.json");
  fs.writeFileSync(configPath, JSON.stringify(config, null, 2));
  const log = fs.openSync(path.join(folder, "emulator.log"), "w");
  // Its own process group, so that stop ends the emulator with everything it started;
  // its own TMPDIR, where the emulator hub keeps a file named after the project.
  const child = spawn(
    process.execPath,
    [firebaseCli, "emulators:start", "--only", "auth", "--project", projectId, "--config", configPath],
    { cwd: folder, detached: true, stdio: ["ignore", log, log], env: { ...process.env, TMPDIR: path.join(folder, "tmp") } },
  );
  child.unref();
  fs.writeFileSync(path.join(folder, "pid"), String(child.pid));

  const origin = `http://127.0.0.1:${auth}`;
  const deadline = Date.now() + startLimitMs;
  while (!(await answers(origin))) {
    if (!alive(child.pid) || Date.now() > deadline) {
      await stop(folder);
      const printed = fs.readFileSync(path.join(folder, "emulator.log"), "utf8");
      throw new Error(`the Authentication emulator did not start; it printed:\n${printed}`);
    }
    await sleep(250);
  }
  await seed(origin, projectId);
  fs.writeFileSync(path.join(folder, "host"), `127.0.0.1:${auth}`);
  console.log(`Firebase Authentication emulator on 127.0.0.1:${auth}, project ${projectId}`);
}

async function stop(folder) {
  const pidFile = path.join(folder, "pid");
  fs.rmSync(path.join(folder, "host"), { force: true });
  if (!fs.existsSync(pidFile)) {
    return;
  }
  const pid = Number(fs.readFileSync(pidFile, "utf8"));
  fs.rmSync(pidFile);
  if (!(pid > 0) || !alive(pid)) {
    return;
  }
  const signalGroup = (signal) => {
    try {
      process.kill(-pid, signal);
    } catch {
      // already gone
    }
  };
  signalGroup("SIGTERM");
  const deadline = Date.now() + stopLimitMs;
  while (alive(pid) && Date.now() < deadline) {
    await sleep(100);
  }
  signalGroup("SIGKILL");
}

async function main() {
  const [command, folder, projectId] = process.argv.slice(2);
  if (command === "start" && folder && projectId) {
    await start(path.resolve(folder), projectId);
  } else if (command === "stop" && folder) {
    await stop(path.resolve(folder));
  } else {
    console.error("usage: auth_emulator.js start <folder> <project id> | stop <folder>");
    process.exit(2);
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
