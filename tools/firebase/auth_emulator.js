#!/usr/bin/env node
// Starts and stops Firebase's own Authentication emulator for the tests and the run
// command, each run in a folder of its own with free loopback ports, so that several
// builds can run side by side. The ports lie above the range the system gives out for
// outgoing connections and for servers that ask for any port, so that nothing takes one
// by chance in the seconds before the emulator listens; when something did all the same,
// it starts again on fresh ports.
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
const startTries = 5;
const firebaseCli = path.join(__dirname, "node_modules", "firebase-tools", "lib", "bin", "firebase.js");
// What the emulator prints when a port was taken: before it listens, on checking its
// ports; or while it listens, when it stays up without answering.
const portTakenPattern = /port taken|is not open on|EADDRINUSE/;
const logNames = ["emulator.log", "firebase-debug.log"];
// Printed once every emulator listens, or failed to (after its error, then).
const readyPattern = /All emulators ready/;

// The ports the system gives out by itself.
function ephemeralRange() {
  try {
    const [first, last] = fs.readFileSync("/proc/sys/net/ipv4/ip_local_port_range", "utf8").trim().split(/\s+/).map(Number);
    if (first > 0 && last >= first) {
      return { first, last };
    }
  } catch {
    // not Linux: its usual range
  }
  return { first: 32768, last: 60999 };
}

// Above the system's range (the tests' own servers reserve theirs below it), else below it.
function candidateRange() {
  const system = ephemeralRange();
  const fewest = 1000;
  if (65535 - system.last >= fewest) {
    return { first: system.last + 1, last: 65535 };
  }
  return { first: 10000, last: Math.max(10000 + fewest, system.first - 1) };
}

function listensFreely(port) {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.once("error", () => resolve(false));
    server.listen(port, "127.0.0.1", () => server.close(() => resolve(true)));
  });
}

// A port nobody listens on now, other than those in `chosen`.
async function freePort(chosen) {
  const { first, last } = candidateRange();
  for (let tried = 0; tried < 500; ++tried) {
    const port = first + Math.floor(Math.random() * (last - first + 1));
    if (!chosen.includes(port) && (await listensFreely(port))) {
      return port;
    }
  }
  throw new Error(`no free loopback port from ${first} to ${last}`);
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
    // A server that took the port in the emulator's place may never answer.
    const reply = await fetch(origin + "/", { signal: AbortSignal.timeout(2000) });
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

// One try on fresh ports: the emulator's origin once it answers, or null when one of
// its ports was taken before it could listen.
async function launch(folder, projectId, deadline) {
  // firebase.json beside this file, on free ports of this run.
  const config = JSON.parse(fs.readFileSync(path.join(__dirname, "firebase.json"), "utf8"));
  const chosen = [];
  for (const part of ["auth", "hub", "logging"]) {
    chosen.push(await freePort(chosen));
    config.emulators[part].port = chosen.at(-1);
  }
  const configPath = path.join(folder, "firebase.json");
  fs.writeFileSync(configPath, JSON.stringify(config, null, 2));
  for (const name of logNames) {
    fs.rmSync(path.join(folder, name), { force: true });
  }
  const log = fs.openSync(path.join(folder, "emulator.log"), "w");
  // Its own process group, so that stop ends the emulator with everything it started;
  // its own TMPDIR, where the emulator hub keeps a file named after the project.
  const child = spawn(
    process.execPath,
    [firebaseCli, "emulators:start", "--only", "auth", "--project", projectId, "--config", configPath],
    { cwd: folder, detached: true, stdio: ["ignore", log, log], env: { ...process.env, TMPDIR: path.join(folder, "tmp") } },
  );
  child.unref();
  fs.closeSync(log);
  fs.writeFileSync(path.join(folder, "pid"), String(child.pid));

  const origin = `http://127.0.0.1:${config.emulators.auth.port}`;
  for (;;) {
    const printed = printedIn(folder);
    const portTaken = portTakenPattern.test(printed);
    // Ready by its own word: whatever took its port (another build's emulator, say) may answer too.
    if (!portTaken && readyPattern.test(printed) && (await answers(origin))) {
      return origin;
    }
    if (portTaken || !alive(child.pid) || Date.now() > deadline) {
      await stop(folder);
      if (portTaken) {
        const said = printed.split("\n").find((line) => portTakenPattern.test(line));
        console.log(`A port of ${chosen.join(", ")} was taken before the Authentication emulator listened: ${said.trim()}`);
        return null;
      }
      throw new Error(`the Authentication emulator did not start; it printed:\n${printed}`);
    }
    await sleep(250);
  }
}

function printedIn(folder) {
  return logNames
    .map((name) => path.join(folder, name))
    .filter((file) => fs.existsSync(file))
    .map((file) => fs.readFileSync(file, "utf8"))
    .join("\n");
}

async function start(folder, projectId) {
  fs.mkdirSync(path.join(folder, "tmp"), { recursive: true });
  await stop(folder);
  const deadline = Date.now() + startLimitMs;
  let origin = null;
  for (let tried = 1; origin === null; ++tried) {
    if (tried > startTries || Date.now() > deadline) {
      throw new Error(`the Authentication emulator found its ports taken ${tried - 1} times`);
    }
    if (tried > 1) {
      console.log(`Starting the Authentication emulator again on fresh ports (try ${tried} of ${startTries})`);
    }
    origin = await launch(folder, projectId, deadline);
  }
  await seed(origin, projectId);
  const host = new URL(origin).host;
  fs.writeFileSync(path.join(folder, "host"), host);
  console.log(`Firebase Authentication emulator on ${host}, project ${projectId}`);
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
