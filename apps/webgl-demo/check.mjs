// Opens the demo page in headless Chromium over the DevTools protocol, as a player would: waits for
// the figures of the WebGL picture against the painter's (and again after the context is lost and
// given back), checks that the page's audio waits suspended until a gesture, clicks the page, checks
// that it then plays and mixes, and that pausing it holds through a click until it is unpaused.
// Usage: node --experimental-websocket check.mjs PAGE_URL [SCREENSHOT.png]   (exit status 0 when all
// holds; the screenshot is taken after the context came back)
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, existsSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const page = process.argv[2];
const profile = mkdtempSync(join(tmpdir(), "webgl-demo-"));
const browser = spawn("chromium", ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader", "--allow-file-access-from-files", "--remote-debugging-port=0",
    `--user-data-dir=${profile}`, "--window-size=1100,980", "about:blank"], { stdio: "ignore" });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
const check = (ok, what) => { console.log(`${ok ? "ok  " : "FAIL"} ${what}`); if (!ok) ++failures; };

async function main() {
    const portFile = join(profile, "DevToolsActivePort");
    for (let i = 0; i < 100 && !existsSync(portFile); ++i) await sleep(100);
    const port = readFileSync(portFile, "utf8").split("\n")[0];
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const socket = new WebSocket(targets.find((t) => t.type === "page").webSocketDebuggerUrl);
    await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
    let next = 0;
    const waiting = new Map();
    socket.onmessage = (event) => {
        const message = JSON.parse(event.data);
        if (message.id && waiting.has(message.id)) { waiting.get(message.id)(message); waiting.delete(message.id); }
    };
    const send = (method, params = {}) => new Promise((resolve) => {
        const id = ++next;
        waiting.set(id, resolve);
        socket.send(JSON.stringify({ id, method, params }));
    });
    const evaluate = async (expression) =>
        (await send("Runtime.evaluate", { expression, returnByValue: true })).result?.result?.value;

    await send("Page.navigate", { url: page });
    let figures = "";
    for (let i = 0; i < 200 && !/tolerance|no WebGL/.test(figures); ++i) {
        await sleep(100);
        figures = (await evaluate("document.getElementById('figures')?.textContent")) ?? "";
    }
    console.log(figures);
    check(/within tolerance/.test(figures), "the WebGL picture agrees with the painter's");
    // A phone's browser may take the context away and give it back: the picture must come back.
    await evaluate("window.lose = document.querySelector('#webgl').getContext('webgl').getExtension('WEBGL_lose_context'); lose.loseContext()");
    await sleep(300);
    await evaluate("lose.restoreContext()");
    let again = "";
    for (let i = 0; i < 100 && !/came back.*tolerance/.test(again); ++i) {
        await sleep(100);
        again = (await evaluate("document.getElementById('figures')?.textContent")) ?? "";
    }
    console.log(again);
    const shot = await send("Page.captureScreenshot", { format: "png" });
    if (process.argv[3] && shot.result) writeFileSync(process.argv[3], Buffer.from(shot.result.data, "base64"));
    check(/came back.*within tolerance/.test(again), "after a lost context the picture comes back the same");
    const state = "Module.vornAudioDevices?.[1]?.context.state";
    check((await evaluate(state)) === "suspended", "the page's audio waits for a gesture");
    for (const type of ["mousePressed", "mouseReleased"])
        await send("Input.dispatchMouseEvent", { type, x: 300, y: 300, button: "left", clickCount: 1 });
    let running = "";
    for (let i = 0; i < 50 && running !== "running"; ++i) { await sleep(100); running = await evaluate(state); }
    check(running === "running", "a click resumes it");
    await sleep(1000);
    const mixed = await evaluate("Module.vornAudioDevices[1].mixed");
    check(mixed >= 44100 * 0.5, `it pulls the mixer (${mixed} frames mixed a second after the click)`);
    // Paused (the game in the background) it stops, a click leaves it so, unpaused it plays again.
    await evaluate("Module._webgl_demo_pause(Module.demoAudioDevice, 1)");
    await sleep(300);
    for (const type of ["mousePressed", "mouseReleased"])
        await send("Input.dispatchMouseEvent", { type, x: 300, y: 300, button: "left", clickCount: 1 });
    await sleep(300);
    check((await evaluate(state)) === "suspended", "paused, it stays suspended through a click");
    await evaluate("Module._webgl_demo_pause(Module.demoAudioDevice, 0)");
    running = "";
    for (let i = 0; i < 50 && running !== "running"; ++i) { await sleep(100); running = await evaluate(state); }
    check(running === "running", "unpaused, it plays again");
    socket.close();
}

main().catch((e) => { console.log(`FAIL ${e}`); ++failures; }).finally(async () => {
    const gone = new Promise((resolve) => browser.once("exit", resolve));
    browser.kill();
    await Promise.race([gone, sleep(5000)]);
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    process.exit(failures ? 1 : 0);
});
