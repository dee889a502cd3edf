// The browser tests' results: one line per check and the "N passed, N failed" total.
'use strict';

const results = [];

function check(name, ok, detail) {
  results.push(Boolean(ok));
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return Boolean(ok);
}

/// A group of checks that could not run to the end counts as one failure, with the reason.
function broken(group, error) {
  return check(`${group} ran to the end`, false, error && error.stack ? error.stack : String(error));
}

function summary() {
  const failed = results.filter((r) => !r).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed;
}

module.exports = { check, broken, summary };
