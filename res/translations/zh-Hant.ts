<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation。保留一切權利。</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>不再顯示</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>歡迎使用 %1。
透過此應用程式，可將直播所需的設定傳輸至相機。</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>請連接支援直播的相機並開啟電源，然後按一下「下一步」。
注意：目前未連接支援直播的相機。</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>請連接支援直播的相機並開啟電源，然後按一下「下一步」。
注意：目前連接了兩台以上支援直播的相機。</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>選擇(&amp;C)...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>直播服務</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>社群媒體</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>相機：</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>網路 SSID：</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>安全性方式：</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>密碼：</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>影片接收端：</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>頻道：</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>影片大小：</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>錄影：</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>標題：</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>說明：</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>訊息發佈目的地：</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>訊息：</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>已設定</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>需要設定</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1（未核實）</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>設定未完成</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>開啟</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>關閉</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>不儲存</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>設定直播使用的 Wi-Fi 網路。</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>無</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>顯示密碼</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>請輸入直播服務的帳戶資訊與所需設定。</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>自動將影片儲存至 %1 伺服器</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>尚未建立頻道</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>開始直播時，您的自訂訊息會自動發佈至與相機連結的每個社群帳戶。</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>您本人或社群媒體網站可隨時撤銷授權。若因此無法發佈至社群媒體網站，請在此重新連線。</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>頻道連結將附加在訊息結尾。</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>選擇 SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>請選擇相機要連線的 SSID。</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>正在搜尋網路…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>找不到網路。</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>無法搜尋：無法連線系統訊息匯流排 (D-Bus)。</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>無法搜尋：NetworkManager 未執行。</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>無法搜尋：Windows 的 WLAN 服務未執行。</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>無法搜尋：此電腦沒有 Wi-Fi 裝置。</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>無法搜尋：NetworkManager 未提供網路清單。</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>使用已儲存的密碼</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1，已儲存在這台電腦上</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1，已儲存在這台電腦上，不在範圍內</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>已儲存在這台電腦上</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>已儲存在這台電腦上；不在範圍內</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>正在向這台電腦要求已儲存的密碼…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>未使用已儲存的密碼：此系統不提供已儲存的網路。</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>未使用已儲存的密碼：無法連線系統訊息匯流排 (D-Bus)。</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>未使用已儲存的密碼：NetworkManager 未執行。</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>未使用已儲存的密碼：這台電腦已不再儲存該網路。</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>未使用已儲存的密碼：系統不允許讀取。</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>未使用已儲存的密碼：密碼保存在您的金鑰圈中，而非由系統保存。</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>未使用已儲存的密碼：該網路每次都要求輸入密碼。</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>未使用已儲存的密碼：該網路沒有儲存密碼。</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>未使用已儲存的密碼：該網路使用 802.1X（企業）登入。</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>未使用已儲存的密碼：該網路僅使用 WPA3，相機不支援。</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>未使用已儲存的密碼：相機不支援該網路的安全方式。</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>未使用已儲存的密碼：WEP 金鑰必須為 5 或 13 個字元，或 10 或 26 位十六進位數字。</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>未使用已儲存的密碼：密碼超出相機設定的容量。</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>未使用已儲存的密碼：NetworkManager 未提供密碼。</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>傳送影片所需的設定不完整。
請稍後完成必要的設定。</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>儲存影片所需的設定不完整。
請稍後完成必要的設定。</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>要立即將更新後的設定傳輸至相機嗎？</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>要結束設定嗎？</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>確定要移除此帳戶嗎？</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>相機已中斷連線</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>已換接了另一台相機</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>未傳輸的變更並未套用至相機。</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>上次嘗試直播時發生錯誤。</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>關於錯誤 %1，請參閱使用手冊。</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>關於 %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>授權資訊</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>下一步(&amp;N)</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>已確認支援直播的相機已連接至電腦。
請按一下「下一步」。</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>傳輸至相機(&amp;T)</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>不傳輸至相機(&amp;D)</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>若 SSID 與密碼的組合有誤，
相機將無法連線至 Wi-Fi。
請務必從相機確認連線。</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>內容過長：僅保留了可容納的部分。</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>傳輸完成。</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>傳輸失敗。</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>請重新執行傳輸。</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>（選用）</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>已找到相機（%1），但您沒有使用它的權限。
請安裝 %2 隨附的 udev 規則，然後中斷相機連線，重新連接後按一下「下一步」。</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>無法連線至 %1，或其回應與預期不符。您的登入資訊已保留，請稍後再試。</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>登入 %1 失敗：該服務傳回的憑證超出相機可儲存的長度。</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>登入 %1 失敗：無法連線至該服務，或其回應與預期不符。請稍後再試。</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>由於無法啟動內建瀏覽器，因此無法顯示登入頁面。</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>登入需要瀏覽器元件，但此版本的程式不包含該元件。相機中已有的帳戶將會保留。</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>無法讀取相機的設定（%1）。
請確認相機已開啟並已連接，然後按一下「下一步」重試。</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>一般錯誤</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>相機忙碌中</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>參數無效</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>檔案結尾</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>找不到檔案</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>找不到路徑</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>拒絕存取</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>磁碟已滿</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>已存在</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>開啟的檔案過多</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>開啟失敗</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>不受支援或找不到</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>不是空的</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>檔案無效</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>裝置未就緒</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>逾時</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>記憶體不足或沒有裝置清單</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>沒有序號</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>未知的結果代碼</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>相機正由另一個程式使用中</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1對於相機來說太長。請縮短後重新傳送。</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>相機未按傳送的內容儲存%1。請重新傳送。</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>內建瀏覽器無法以系統管理員 (root) 權限執行，因此無法顯示登入頁面。請以一般使用者身分啟動程式後再登入。</translation>
    </message>
</context>
</TS>
